#pragma once
// On a cash pickup; its operations are bound to the pickup's own events.
#include "platform/engine/Component.h"

namespace game {

class Cash : public engine::Component {
public:
    // Restarts the game state manager's pickup sparkle.
    void GetCash();
    // Removes the pickup at once (at the end of this frame).
    void DestroyObject();
};

}  // namespace game
