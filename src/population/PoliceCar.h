#pragma once
// A police car: health with a 0.5 s guard after each hit, smoke at 40 or
// less, the blast at 0; radio chatter when it appears; the door through which
// its one officer gets out once the car has pulled up near the player.
//
// Arrival: the vehicle package's AI car controller drives the car. On foot
// the player is followed over the "Road" and "Crossing" areas (never a
// sidewalk); in a car he is chased for 20 s over any area, then followed.
// Once within the controller's stop distance of him, or at the end of the
// road nearest him when he stands off it (after the first second), the car
// pulls up on the handbrake and, below 2 km/h, lets its officer out and is
// left standing.
//
// Decisions:
// - The arrival state (`timeSinceSpawn`, `reached`, `policeSpawned`) lives
//   here rather than on the package's controller, which stays the package's own.
// - An unset `driver`, `handleTrigger` or `carDoor` is found on the car: the
//   child "Drivers", the child "HandleTrigger", the first animator below it;
//   the door hinge of the car's record swings open as the officer gets out.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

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
    float timeSinceSpawn = 0;  // game time at which the car appeared
    bool reached = false;
    bool policeSpawned = false;

    static constexpr float kChaseTime = 20;      // s of chasing a driving player before following
    static constexpr float kSettleTime = 1;      // s before the car may count as arrived
    static constexpr int kPulledUpDistance = 10;  // m, the controller's stop distance once arrived
    static constexpr float kStillSpeed = 2;      // km/h below which the officer gets out
    static constexpr float kStepOut = 0.8f;      // m from the door handle away from the car

    void OnEnable() override;
    void Update() override;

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
    engine::Sequence SwingDoor(engine::Ref<engine::Transform> hinge);
    engine::Ref<engine::Transform> chaseTarget;
};

}  // namespace game
