#pragma once
// A drivable car or bike on Bullet's raycast vehicle (bullet/RaycastChassis):
// engine torque curve, automatic gearbox, throttle, brake, handbrake and
// speed-sensitive steering, springs and anti-roll bars, and the gauges the
// HUD reads. Needs a Rigidbody on the same object (mass, solid colliders).
//
// Input is one set of values, from whoever drives: SetInput(steer, accel,
// handbrake). `accel` > 0 drives forward; < 0 brakes while rolling forward
// and reverses once (nearly) stopped; the other way round when rolling back.
//
// Keeping it on its wheels: anti-roll bars per axle, roll influence below 1,
// downforce growing with speed and a self-righting torque when only some
// wheels touch. A bike (two wheels) is held up by a lean controller that
// leans it into turns by atan(v^2 / (g R)), at most `maxLean` degrees.
//
// Units: m, kg, N, N*m, km/h for speeds set by designers and shown on gauges.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/packages/vehicles/VehicleWheel.h"

namespace engine {

class Rigidbody;
class RaycastChassis;

class Vehicle : public Component {
public:
    Vehicle();
    ~Vehicle() override;

    // --- settings: wheels and suspension ---
    std::vector<VehicleWheel> wheels;
    float suspensionRest = 0.3f;     // m
    float suspensionTravel = 0.2f;   // m
    float springRate = 35;           // N/m per kg of the body (Bullet's stiffness)
    float damping = 0.35f;           // fraction of critical damping (relaxing is 1.5x this)
    float antiRoll = 8000;           // N per unit of extension difference across an axle
    float rollInfluence = 0.15f;
    float grip = 1.8f;               // tyre friction coefficient
    float rearGripHandbrake = 0.6f;  // rear grip factor with the handbrake on

    // --- settings: engine and gearbox ---
    std::vector<Vector2> torqueCurve{{1000, 200}, {3000, 280}, {5000, 300}, {6500, 250}};  // (rpm, N*m)
    std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.1f, 0.85f};
    float reverseRatio = 3.4f;
    float finalDrive = 3.7f;
    float drivetrainEfficiency = 0.85f;
    float idleRpm = 900;
    float maxRpm = 7000;             // rev limiter
    float shiftUpRpm = 6000;
    float shiftDownRpm = 2500;
    float shiftTime = 0.3f;          // s without drive while changing gear
    bool automaticGears = true;
    float maxSpeed = 180;            // km/h forward; reverse is capped at 30
    float brakeForce = 12000;        // N, all wheels together
    float handbrakeForce = 6000;     // N, the handbrake wheels together
    float engineBraking = 400;       // N when coasting

    // --- settings: steering and stability ---
    float steerAngle = 35;           // degrees at rest
    float steerAngleAtSpeed = 8;     // degrees at `steerFadeSpeed` and above
    float steerFadeSpeed = 120;      // km/h
    float steerRate = 120;           // degrees per second at the wheels
    float downforce = 1.5f;          // N per (m/s)^2
    float airDrag = 0.4f;            // N per (m/s)^2
    float rollingResistance = 0.015f;  // fraction of weight
    float rightingTorque = 6;        // rad/s^2 per radian of tilt when not all wheels touch
    bool isBike = false;
    float maxLean = 40;              // degrees
    float leanStiffness = 400;       // rad/s^2 per radian of lean error
    float leanDamping = 40;          // rad/s^2 per rad/s of roll rate

    // --- input (state) ---
    float steerInput = 0;            // -1 left .. 1 right
    float accelInput = 0;            // -1 .. 1
    float handbrakeInput = 0;        // 0 .. 1

    // --- gauges (state) ---
    float speed = 0;                 // km/h along the heading, negative backwards
    int currentGear = 1;             // -1 reverse, 1.. forward
    float engineRpm = 0;
    float shiftPower = 100;          // 0 while a shift starts, 100 once the clutch is in
    float steerDegrees = 0;          // at the wheels
    float leanDegrees = 0;           // roll, positive with the right side down

    void SetInput(float steer, float accel, float handbrake);
    void ResetInput() { SetInput(0, 0, 0); }
    // Gauges.
    int CurrentGear() const { return currentGear; }
    bool IsNeutral() const;
    float SpeedKmh() const { return speed; }
    float EngineRpm() const { return engineRpm; }
    // Wheels touching the ground.
    int GroundedWheels() const;
    // The engine's torque at `rpm` by the curve (linear between points, flat outside).
    float TorqueAt(float rpm) const;
    // Full stop at once (placing a vehicle, repairs after a crash).
    void Halt();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void BuildChassis();
    void Gearbox(float forwardMs, float dt);
    void Stability(Rigidbody& body, float forwardMs);
    void PlaceVisuals();

    std::unique_ptr<RaycastChassis> chassis;
    std::vector<float> spin;  // degrees rolled per wheel
    float shiftTimer = 0;
};

}  // namespace engine
