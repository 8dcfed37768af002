#pragma once
// Spins its object about its own x axis at 800 degrees per second of game time.
#include "platform/engine/Component.h"

namespace game {

class Rotation : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 800;
    void Update() override;
};

}  // namespace game
