#pragma once
// A flying bullet: speeds up to `SpeedMax`, keeps facing `targetPoint` when
// one is set, hurts the player (1 point) on entering his trigger volume and
// removes itself after `LifeTime` seconds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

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

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
