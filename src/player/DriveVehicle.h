#pragma once
// Getting into and out of cars and bikes, in step with the player's "Drive
// Car" / "Drive Bike" animation: walk to the handle, open the door, climb in,
// close it, hand the controls and the camera to the vehicle; and back out.
//
// While the player stands in a volume tagged "HandleTrigger" the vehicle
// package's get-in button shows; entry is asked for with key F (simple
// control mode) or by the get-in button's driving flag (touch mode). In a
// "CarApproachAnySide" volume in touch mode the player is put at the handle
// first (ThirdPersonAIDrive). Each frame one step of the running sequence
// (GetinCar / GetinBike) runs; t is the normalised time of the state playing
// on animation layer 0, forced to 0 at each step change. Taking a car an AI
// drives raises the wanted stars by one, once per entry. Exit needs the
// seated step to have played through (t >= 1).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "player/CharacterComponents.h"
#include "player/PlayerVehicleStatus.h"

namespace engine {
class Animator;
class CarComponents;
class BikeComponents;
class VehicleRecord;
class TrafficVehicle;
class CarController;
class BikeController;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class DriveVehicle : public engine::Component {
public:
    CharacterComponents characterComponents;
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    engine::Ref<engine::Animator> animator;  // found at start
    engine::Ref<engine::CarComponents> carComponents;
    engine::Ref<engine::BikeComponents> bikeComponents;
    engine::Ref<engine::TrafficVehicle> m_AIVehicle;
    engine::Ref<engine::CarController> m_VehicleControl;
    engine::Ref<engine::BikeController> m_BikeControl;
    engine::Ref<engine::Transform> handleTrigger;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> sitPoint;
    engine::Ref<engine::Collider> col;
    bool gotIntoCar = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void GetinCar();
    void GetinBike();
    void GetIntoCarByAIAssist();
    void ComponentsStatus(bool active);
    void UpdateCarHealth();
    void RepairCar();
    void TeleportOutOfCar();

    // Degrees the door stands open at, about its own vertical axis.
    static constexpr float DoorOpenAngle = 45;

private:
    bool EntryAsked() const;
    bool ExitAsked() const;
    void TakeCar(engine::GameObject& root);
    void TakeBike(engine::GameObject& root);
    void Entry(engine::Collider& volume);
    float StateTime() const;
    void ForceTime(const char* state);
    // Moves and turns the player toward `target`; true once exactly there.
    bool MoveTo(const engine::Transform& target, float turnRate);
    void TurnDoor(float angle, float rate);
    void CameraToVehicle(engine::VehicleRecord& record);
    void CameraToRig();
    void LeaveSeat();
    void Upright();
    engine::GameObject* VehicleRoot() const;

    engine::Ref<engine::Collider> handleVolume;  // the handle volume the player stands in
    float lastStay = -1;         // game time the player was last seen in it
    bool starAdded = false;      // the wanted star of this entry was given
    bool loggedOut = false;
    std::string previousTag;     // the vehicle's tag before it became "PlayerVehicle"
};

}  // namespace game
