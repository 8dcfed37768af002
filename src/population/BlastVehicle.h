#pragma once
// A vehicle's death: fire, smoke, a blackened wreck that falls apart (the
// body drops as one burnt shell, doors and wheels fly off as debris), the
// driver gone, the player killed if he sits inside and hurt if he stands
// within reach, and the whole vehicle removed 5 s later.
//
// On a traffic vehicle it also carries the damage steps the vehicle
// package's record announces: each hit breaks the breakable parts and
// updates the HUD's car bar, smoke shows at 40 health or less, a repair
// hides it again, and the record's death blows the vehicle up. Police cars
// (PoliceCar) call Blast and ShowSmoke themselves.
//
// Parts left unset are found by the vehicle templates' names: the body
// "Body" (the wreck), "Door Hinge", the "Wheel ..." children, and the
// effects "Blast Fire" and "Blast Smoke" (the VehicleBlastEffects template).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class CarComponents;
class CarController;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TrafficVehicle;
}  // namespace engine

namespace game {

class DestroyWhenFar;

class BlastVehicle : public engine::Component {
public:
    static constexpr float kSmokeHealth = 40;
    static constexpr float kRemoveDelay = 5;    // game time
    static constexpr int kPartDamage = 200;     // what every hit passes on to breakable parts
    static constexpr int kPlayerDamage = 100;
    static constexpr float kPlayerReach = 5;    // metres: the player standing this close takes the blast
    static constexpr float kDebrisImpulse = 6;

    // --- settings, in declaration order ---
    bool doBlast = false;
    engine::Ref<engine::Rigidbody> parentBody;
    engine::Ref<engine::CarController> vehicleControl;
    engine::Ref<engine::TrafficVehicle> aiVehicle;
    engine::Ref<engine::CarComponents> carComponents;
    engine::Ref<DestroyWhenFar> destroyWhenFar;
    std::string blastSFX;
    std::vector<engine::Ref<engine::GameObject>> collisions;
    std::vector<engine::Ref<engine::GameObject>> lods;
    std::vector<engine::Ref<engine::GameObject>> doors;
    std::vector<engine::Ref<engine::GameObject>> wheels;
    engine::Ref<engine::ParticleSystem> blastParticle;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::EventList OnCarsBlast;
    bool blasted = false;  // state

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Blows the vehicle up; a second call does nothing.
    void Blast();
    void ShowSmoke();
    void HideSmoke();

private:
    void FindParts();
    void Damaged();
    void Wreck();
    void ThrowOff(engine::GameObject& part, const engine::Vector3& from);
    void PlayerInside();
    void PlayerNearby();
    int damagedListener = -1, deathListener = -1, repairedListener = -1;
    std::vector<engine::Ref<engine::GameObject>> debris;
};

}  // namespace game
