#pragma once
// Lets designer event lists drive named touch buttons: a HUD button's click
// can press "Throw" for one frame, a hold area can hold "Aim". Writes through
// the "relay" source; what this component holds is released when it is
// disabled or destroyed, so a hidden panel never leaves a button stuck down.
#include <set>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class InputRelay : public Component {
public:
    void PressButton(std::string name);
    void HoldButton(std::string name);
    void ReleaseButton(std::string name);
    // Key by name ("C", "Space"); an unknown name is logged and ignored.
    void PressKey(std::string keyName);

    void OnDisable() override;

private:
    std::set<std::string> held;
};

}  // namespace engine
