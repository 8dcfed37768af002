#pragma once
// A thing shown on the minimap and the full-screen map: the player (with his
// heading), a pickup, a police car or officer, a site the player can go to.
// Put it on the object itself, or on a marker object with `target` naming
// what it marks (then the marker object is kept on the target, so code can
// read the icon's position), or with `targetPath` for a target in a scene
// loaded later (a city site, "City/Sites/Bank"), looked up once a second
// until it is found.
//
// The MiniMap draws one widget per enabled icon: `sprite` ("arrow" points
// along the heading, "circle" is round, anything else square) in `color` at
// `size` canvas units, faded by `opacity`. With `clampToEdge` an icon out of
// the map's range sits on the map's edge in its direction (objectives);
// without, it is hidden there (pickups, police). `onTop` icons are drawn
// over the others (the player's, so a pickup at his feet never hides him).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class MapIcon : public Component {
public:
    Ref<Transform> target;
    std::string targetPath;
    std::string sprite = "circle";
    Color color{1, 1, 1, 1};
    float size = 14;
    bool rotateWithTarget = false;
    bool clampToEdge = false;
    bool onTop = false;
    float opacity = 1;

    // Run time: the widget the MiniMap draws it with.
    Ref<GameObject> widget;

    // Opacity of the icon, clamped to [0, 1].
    void SetOpacity(float value);
    // The marked point and heading; false while a target by path is not found yet.
    bool Marked(Vector3& position, Vector3& forward) const;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float nextLookup = 0;
};

}  // namespace engine
