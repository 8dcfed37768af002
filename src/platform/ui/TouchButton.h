#pragma once
// An on-screen button that holds a named touch button while a finger is down
// on it (pressed in the frame the finger goes down, released in the frame it
// lifts, wherever it lifts). Needs a raycast target graphic on its object or
// a child. Ignores touches while a canvas group above is not interactable,
// and lets go when hidden or disabled.
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class TouchButton : public Component {
public:
    std::string buttonName;
    bool held = false;  // run-time state

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    void Release();
    std::string heldName;  // the name pressed, in case buttonName changes while held
};

}  // namespace engine
