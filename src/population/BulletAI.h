#pragma once
// A flying bullet: speeds up to `SpeedMax`, keeps facing `targetPoint` when
// one is set, hurts the player (1 point) on entering his trigger volume and
// removes itself after `LifeTime` seconds.
//
// The pistol that fires it sets `target`: the bullet then keeps `targetPoint`
// on that person's chest, so a shot lands on a moving player as surely as on
// a standing one. Its trigger should be longer than one step's travel
// (velocity x 0.02 s), or it could pass through a body between two steps.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BulletAI : public engine::Component {
public:
    float Speed = 80;
    float SpeedMax = 80;
    float SpeedMult = 1;
    float LifeTime = 5;  // s of game time
    std::string explosionSFX;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Vector3 targetPoint{0, 0, 0};
    // --- run-time ---
    static constexpr float kChestHeight = 1.2f;  // m above the target's feet
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
