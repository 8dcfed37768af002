#pragma once
// An objective shown on the HUD: its world marker (an object above it, shown
// while the element is enabled), an on-screen marker over it and an edge
// arrow when it is off screen (both widgets of the HUD canvas, placed by
// HudNavigation), and an optional distance text.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class RectTransform;
class Text;

class HudNavigationElement : public Component {
public:
    Ref<GameObject> worldMarker;
    Ref<RectTransform> indicator;
    Ref<RectTransform> arrow;
    Ref<Text> distanceText;
    float height = 2;  // m above the object the markers point at

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
