#pragma once
// On a panel: while it is shown, the medium-rectangle ad stands in for the
// banner at the bottom left (or right); hiding the panel brings the banner
// back. Does nothing when no ad manager exists yet.
#include "platform/engine/Component.h"

namespace game {

class NativeBanner : public engine::Component {
public:
    bool bottomright = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
