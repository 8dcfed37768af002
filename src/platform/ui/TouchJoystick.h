#pragma once
// An on-screen stick. While a finger is down on it, the finger's offset from
// the stick's centre, limited to movementRange (canvas units, in the stick's
// own space), sets the two named axes to offset / movementRange, so each
// axis is in [-1, 1] and the vector's length at most 1. The optional handle
// follows the finger within the range. Releasing, hiding or disabling the
// stick recentres it and sets both axes back to 0.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class TouchJoystick : public Component {
public:
    enum class Axes : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    std::string horizontalAxisName = "Joystick Move X";
    std::string verticalAxisName = "Joystick Move Y";
    float movementRange = 100;
    Axes axesToUse = Axes::Both;
    Ref<RectTransform> handle;
    Vector2 value{0, 0};  // run-time state: the axes as last written

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screen);
    void Write(Vector2 axes);
    Vector2 handleRest{0, 0};
    bool active = false;
};

}  // namespace engine
