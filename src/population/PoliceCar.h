#pragma once
// A police car: health with a 0.5 s guard after each hit, smoke at 40 or
// less, the blast at 0; radio chatter when it appears; the door through which
// its one officer gets out once the car has pulled up near the player.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CreateAI;

class PoliceCar : public engine::Component {
public:
    static constexpr float kDamageGuard = 0.5f;  // s of game time after a hit when hits are ignored
    static constexpr float kSmokeHealth = 40;
    static constexpr float kBreakableDamage = 200;  // to a breakable part with every hit

    // --- settings ---
    float health = 100;
    engine::Ref<engine::GameObject> driver;
    engine::Ref<engine::GameObject> handleTrigger;
    engine::Ref<engine::Animator> carDoor;
    std::vector<std::string> radio;
    // --- state ---
    engine::Ref<CreateAI> createAIScript;
    bool canTakeDamage = true;

    void OnEnable() override;

    void PoliceRadio();
    // Firearms, grenades and missiles: `damage` points off the car's health.
    void TakeDamage(int damage);
    void SetCanTakeDamage() { canTakeDamage = true; }
    void Death();
    // Opens the door and lets the officer out.
    void SpawnPolice();

    // The player the car drives to (set by the spawner).
    void SetChaseTarget(engine::Transform* target);
    engine::Transform* ChaseTarget() const { return chaseTarget.Get(); }
    // Leaves the car a still object once its officer is out: no driving, no wheels.
    void StripDriving();

private:
    engine::Ref<engine::Transform> chaseTarget;
};

}  // namespace game
