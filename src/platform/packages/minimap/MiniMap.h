#pragma once
// The city map of the HUD, on the small map's widget (a RawImage showing
// the texture `mapCamera` draws into). It switches between the small corner
// view and full screen, keeps the map camera over the player in the small
// view, and places every enabled MapIcon's widget on whichever map shows.
//
// Small view: the camera's parent (the map rig) stays `height` metres above
// `target`, looking straight down and turned with the target's heading when
// `rotateWithTarget`; the camera itself, leaning as its local rotation says,
// is placed so its line of sight meets the target, which so stays in the
// middle of the map. Full screen: the rig turns north-up and is left alone
// (the full-screen map's MoveMap places the camera), `fullScreenPanel` is
// shown and the icons move to `fullIconLayer`.
//
// Each switch raises `onModeChanged` (true on full screen, false back),
// which the game binds to what it changes with the mode (projection, the
// HUD layers). A tap on the small map opens full screen and then raises
// `onMapTapped`; the `toggleButton` (a key or gamepad button, "Map") opens
// and closes it. Full screen, the map takes the keys: gameplay reads no
// keyboard or gamepad buttons and axes (TouchInput::TakeKeys) while the
// stick pans the map.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ValueEventList.h"

namespace engine {

class Camera;
class MapIcon;
class RectTransform;

class MiniMap : public Component {
public:
    Ref<Transform> target;
    Ref<Camera> mapCamera;
    Ref<RectTransform> iconLayer;
    Ref<RectTransform> fullIconLayer;
    Ref<GameObject> fullScreenPanel;
    std::string toggleButton = "Map";
    float height = 110;          // m above the target in the small view
    bool rotateWithTarget = true;
    int smallTextureSize = 256;  // texture height in pixels, small view
    int fullTextureSize = 540;   // texture height in pixels, full screen
    float iconInset = 0.06f;     // fraction of the map kept clear at the edges
    float fullIconScale = 1.4f;  // icons are larger on the full-screen map
    BoolEvent onModeChanged;
    EventList onMapTapped;
    bool fullScreen = false;     // state

    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEventData& event) override;

    // Puts `icon`'s widget (created on first use) on the map `camera` draws,
    // under `layer`, scaled by `scale`.
    static void PlaceIcon(MapIcon& icon, const Camera& camera, RectTransform& layer, float iconInset, float scale);

private:
    void FollowTarget();
    void FitTexture();
};

}  // namespace engine
