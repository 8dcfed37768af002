#pragma once
// The HUD-navigation manager: each frame it places every enabled
// HudNavigationElement's on-screen marker over its target as seen by
// `playerCamera` (the free-look rig's camera on foot, the vehicle camera
// while driving; the player's vehicle entry switches it), and, when the
// target is off screen or behind the camera, hides the marker and shows the
// element's arrow at the screen edge pointing toward it. `edgeMargin` keeps
// arrows clear of the edge, in canvas units; `topMargin` of the top edge,
// where the ad banner sits.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Camera;
class HudNavigationElement;

class HudNavigation : public Component {
public:
    static HudNavigation* Instance();

    Ref<Camera> playerCamera;
    float edgeMargin = 40;
    float topMargin = 40;

    void Awake() override;
    void LateUpdate() override;

    // Where a world point lands on a canvas of `size`, or, when off screen,
    // the clamped edge point and the arrow's angle (degrees, 0 = up, clockwise).
    struct Placement {
        Vector2 position{0, 0};  // canvas units, origin bottom-left
        bool onScreen = false;
        float arrowAngle = 0;
        float distance = 0;      // metres from the camera
    };
    static Placement Place(const Camera& camera, const Vector3& world, const Vector2& canvasSize, float margin,
                           float topMargin);
};

}  // namespace engine
