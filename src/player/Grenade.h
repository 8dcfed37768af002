#pragma once
// A thrown grenade: spins, and `explodeTime` seconds of game time after it
// was created blows up with the shared explosion effect, its sound, a
// camera jolt near the player and a 5 m, 200-damage blast (CombatTargets);
// the object is removed 1 s later.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace game {

class Grenade : public engine::Component {
public:
    static constexpr float kRadius = 5;
    static constexpr int kDamage = 200;
    static constexpr float kRemoveDelay = 1;

    std::string explosionSFX;
    float explodeTime = 3;
    float startTime = 0;
    bool exploded = false;

    void Awake() override;
    void Update() override;

    void Explode(engine::Vector3 explosionPosition);
};

}  // namespace game
