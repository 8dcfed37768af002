#pragma once
// A straight-flying rocket (the rocket launcher's round). Each physics step
// it flies along its forward at `Speed` x the step length (the unit of
// `Speed` is metres per second per second of step); while `targetPoint` is
// not zero it turns to face it every frame. Its first contact with anything
// but its shooter hides it and blows up with the same blast as a grenade
// (CombatTargets::Blast, 5 m, 200 damage); after that it neither flies nor
// collides, so one rocket blows up once. It is removed `LifeTime` seconds
// after it started.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class MoverMissile : public engine::Component {
public:
    static constexpr float kRadius = 5;
    static constexpr int kDamage = 200;

    float Speed = 80;
    float SpeedMax = 80;
    float SpeedMult = 1;
    float LifeTime = 5;
    std::string explosionSFX;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Vector3 targetPoint{0, 0, 0};
    bool exploded = false;  // state

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Explode(engine::Vector3 explosionPosition);
    void ExplosionDamage();
};

}  // namespace game
