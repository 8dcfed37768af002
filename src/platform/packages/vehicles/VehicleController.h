#pragma once
// Hands the player's controls to a Vehicle while the player drives it
// (TrafficVehicle status Player), holds a parked vehicle on its handbrake,
// and plays the vehicle's sounds: doors, horn, and the engine loop pitched
// by engine speed. CarController and BikeController are its two kinds.
//
// Controls read (touch-input names; content/settings.json maps keys and
// gamepad onto them): axes "Steer" and "Throttle", the on-foot stick
// "Joystick Move X/Y" as a fallback, on-screen buttons "Accelerate",
// "Reverse", "SteerLeft", "SteerRight", and buttons "Handbrake" and "Horn".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Vehicle;
class TrafficVehicle;
class AudioSource;

class VehicleController : public Component {
public:
    std::string doorOpeningSound = "DoorOpen";
    std::string doorClosingSound = "DoorClose";
    std::string hornSound = "Horn";
    std::string engineSound = "Engine";
    float idlePitch = 0.6f;
    float maxPitch = 2.0f;
    float engineVolume = 0.5f;

    // Found when enabled, on the same object.
    Ref<Vehicle> vehicle;
    Ref<TrafficVehicle> trafficVehicle;
    Ref<AudioSource> audioSource;

    void PlayDoorOpening();
    void PlayDoorClosing();
    void Horn();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The engine loop's pitch at `rpm` for a vehicle revving to `maxRpm`.
    float EnginePitch(float rpm, float maxRpm) const;

private:
    void PlayerInput(Vehicle& v);
    void EngineSound(const Vehicle& v, bool running);
};

class CarController : public VehicleController {};
class BikeController : public VehicleController {};

}  // namespace engine
