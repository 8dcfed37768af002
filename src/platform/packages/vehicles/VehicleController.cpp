#include "platform/packages/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"

namespace engine {

void VehicleController::OnEnable() {
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    if (!trafficVehicle) trafficVehicle = GetComponent<TrafficVehicle>();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void VehicleController::OnDisable() {
    if (Vehicle* v = vehicle.Get()) v->SetInput(0, 0, 1);
    if (AudioSource* a = audioSource.Get(); a && a->clip == engineSound) a->Stop();
}

void VehicleController::PlayDoorOpening() {
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(doorOpeningSound);
}

void VehicleController::PlayDoorClosing() {
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(doorClosingSound);
}

void VehicleController::Horn() {
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(hornSound);
}

float VehicleController::EnginePitch(float rpm, float maxRpm) const {
    return idlePitch + (maxPitch - idlePitch) * std::clamp(rpm / std::max(maxRpm, 1.0f), 0.0f, 1.0f);
}

void VehicleController::PlayerInput(Vehicle& v) {
    const TouchInput& input = TouchInput::Current();
    float steer = input.GetAxis("Steer") + input.GetAxis("Joystick Move X");
    float accel = input.GetAxis("Throttle") + input.GetAxis("Joystick Move Y");
    if (input.GetButton("SteerLeft")) steer -= 1;
    if (input.GetButton("SteerRight")) steer += 1;
    if (input.GetButton("Accelerate")) accel += 1;
    if (input.GetButton("Reverse")) accel -= 1;
    v.SetInput(steer, accel, input.GetButton("Handbrake") ? 1.0f : 0.0f);
    if (input.GetButtonDown("Horn")) Horn();
}

void VehicleController::EngineSound(const Vehicle& v, bool running) {
    AudioSource* a = audioSource.Get();
    if (!a || engineSound.empty()) return;
    if (!running) {
        if (a->clip == engineSound && a->isPlaying()) a->Stop();
        return;
    }
    if (a->clip != engineSound || !a->isPlaying()) {
        a->clip = engineSound;
        a->loop = true;
        a->volume = engineVolume;
        a->Play();
    }
    a->pitch = EnginePitch(v.EngineRpm(), v.maxRpm);
}

void VehicleController::Update() {
    Vehicle* v = vehicle.Get();
    TrafficVehicle* traffic = trafficVehicle.Get();
    if (!v) return;
    VehicleStatus status = traffic ? traffic->vehicleStatus : VehicleStatus::Player;
    if (status == VehicleStatus::Player) PlayerInput(*v);
    // An empty vehicle stands on its handbrake; an AI driver sets its own input.
    else if (status != VehicleStatus::AI) v->SetInput(0, 0, 1);
    EngineSound(*v, status == VehicleStatus::Player || status == VehicleStatus::AI ||
                        status == VehicleStatus::EmptyOn);
}

}  // namespace engine
