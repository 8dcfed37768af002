#pragma once
// An on-screen area for looking around: while a finger drags on it, each
// frame's movement (canvas units, right and up positive) times sensitivity is
// added to the named axes for that frame only, so "Mouse X" / "Mouse Y" read
// the frame's finger movement and 0 when it rests.
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class TouchLookArea : public Component {
public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float sensitivity = 0.02f;  // axis units per canvas unit moved

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    bool active = false;
};

}  // namespace engine
