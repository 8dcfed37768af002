#include "platform/packages/vehicles/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/packages/vehicles/bullet/RaycastChassis.h"

namespace engine {
namespace {

constexpr float KmhPerMs = 3.6f;
constexpr float Gravity = 9.81f;
constexpr float ReverseMaxKmh = 30;

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

void Vehicle::SetInput(float steer, float accel, float handbrake) {
    steerInput = math::Clamp(Finite(steer), -1.0f, 1.0f);
    accelInput = math::Clamp(Finite(accel), -1.0f, 1.0f);
    handbrakeInput = math::Clamp01(Finite(handbrake));
}

bool Vehicle::IsNeutral() const { return std::fabs(speed) <= 1 && accelInput == 0; }

int Vehicle::GroundedWheels() const {
    if (!chassis) return 0;
    int n = 0;
    for (int i = 0; i < chassis->WheelCount(); ++i) n += chassis->Wheel(i).contact ? 1 : 0;
    return n;
}

float Vehicle::TorqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0;
    if (rpm <= torqueCurve.front().x) return torqueCurve.front().y;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vector2& a = torqueCurve[i - 1];
        const Vector2& b = torqueCurve[i];
        if (rpm <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (rpm - a.x) / (b.x - a.x) : b.y;
    }
    return torqueCurve.back().y;
}

void Vehicle::Halt() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    speed = 0;
    engineRpm = idleRpm;
    currentGear = 1;
}

void Vehicle::OnEnable() { BuildChassis(); }

void Vehicle::OnDisable() { chassis.reset(); }

void Vehicle::BuildChassis() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) {
        Log::Warning("Vehicle on '" + gameObject().name + "' needs a Rigidbody on the same object");
        return;
    }
    chassis = std::make_unique<RaycastChassis>(*body);
    float mass = std::max(body->mass(), 1.0f);
    int count = std::max<int>(1, static_cast<int>(wheels.size()));
    // Damping as a fraction of critical for the share of mass one wheel carries
    // (Bullet multiplies stiffness and damping by the body's mass).
    float critical = 2 * std::sqrt(std::max(springRate, 0.0f) * count) / static_cast<float>(count);
    for (const VehicleWheel& w : wheels) {
        WheelSpec spec;
        spec.connection = w.position;
        spec.radius = w.radius;
        spec.restLength = suspensionRest;
        spec.maxTravel = suspensionTravel;
        spec.stiffness = springRate;
        spec.dampingCompression = damping * critical;
        spec.dampingRelaxation = damping * 1.5f * critical;
        spec.maxSuspensionForce = 4 * mass * Gravity / static_cast<float>(count);
        spec.frictionSlip = grip;
        spec.rollInfluence = isBike ? 1.0f : rollInfluence;
        spec.steered = w.steered;
        chassis->AddWheel(spec);
    }
    spin.assign(wheels.size(), 0.0f);
    if (engineRpm < idleRpm) engineRpm = idleRpm;
}

void Vehicle::Gearbox(float forwardMs, float dt) {
    int forwardGears = static_cast<int>(gearRatios.size());
    if (forwardGears == 0) return;
    // Direction: driving against the motion brakes first, then changes direction.
    if (accelInput < 0 && forwardMs < 1.0f && currentGear > 0) currentGear = -1;
    if (accelInput > 0 && forwardMs > -1.0f && currentGear < 0) currentGear = 1;
    currentGear = std::clamp(currentGear, -1, forwardGears);
    if (currentGear == 0) currentGear = 1;

    float ratio = currentGear < 0 ? reverseRatio : gearRatios[currentGear - 1];
    float radius = 0.35f;
    int driven = 0;
    for (const VehicleWheel& w : wheels)
        if (w.driven) {
            radius = w.radius;
            ++driven;
        }
    float wheelRpm = std::fabs(forwardMs) / std::max(radius, 0.05f) * 60.0f / (2 * math::Pi);
    float throttle = std::fabs(accelInput) > 0 && (accelInput > 0) == (currentGear > 0) ? std::fabs(accelInput) : 0;
    // A slipping clutch lets the engine rev above the wheels when pulling away.
    float launchRpm = idleRpm + throttle * 2000.0f * math::Clamp01(1 - std::fabs(forwardMs) / 6.0f);
    float target = std::max(wheelRpm * ratio * finalDrive, std::max(idleRpm, launchRpm));
    engineRpm = math::Clamp(math::MoveTowards(engineRpm, target, 12000 * dt), 0.0f, maxRpm + 200);

    if (shiftTimer > 0) shiftTimer = std::max(0.0f, shiftTimer - dt);
    if (automaticGears && currentGear > 0 && shiftTimer <= 0) {
        float rpmAtRatio = wheelRpm * finalDrive;
        if (engineRpm > shiftUpRpm && currentGear < forwardGears) {
            ++currentGear;
            shiftTimer = shiftTime;
            engineRpm = std::max(idleRpm, rpmAtRatio * gearRatios[currentGear - 1]);
        } else if (currentGear > 1 && rpmAtRatio * gearRatios[currentGear - 2] < shiftUpRpm * 0.9f &&
                   engineRpm < shiftDownRpm) {
            --currentGear;
            shiftTimer = shiftTime * 0.5f;
            engineRpm = rpmAtRatio * gearRatios[currentGear - 1];
        }
    }
    shiftPower = shiftTime > 0 ? 100.0f * (1 - shiftTimer / shiftTime) : 100.0f;

    float kmh = std::fabs(forwardMs) * KmhPerMs;
    float cap = currentGear < 0 ? ReverseMaxKmh : maxSpeed;
    float torque = engineRpm >= maxRpm || kmh >= cap ? 0.0f : TorqueAt(engineRpm) * throttle;
    ratio = currentGear < 0 ? reverseRatio : gearRatios[currentGear - 1];
    float force = torque * ratio * finalDrive * drivetrainEfficiency / std::max(radius, 0.05f) *
                  (shiftPower / 100.0f) * (currentGear < 0 ? -1.0f : 1.0f);

    bool braking = (accelInput < 0 && forwardMs > 1.0f) || (accelInput > 0 && forwardMs < -1.0f);
    float brake = braking ? std::fabs(accelInput) * brakeForce : 0.0f;
    if (accelInput == 0) {
        // Engine braking while coasting; held still once stopped, so a parked car stays parked.
        brake = std::fabs(forwardMs) < 0.5f ? brakeForce * 0.2f : engineBraking;
    }
    int count = static_cast<int>(wheels.size());
    int handbrakeWheels = 0;
    for (const VehicleWheel& w : wheels) handbrakeWheels += w.handbrake ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        const VehicleWheel& w = wheels[i];
        chassis->SetEngineForce(i, w.driven && driven > 0 && !braking ? force / static_cast<float>(driven) : 0.0f);
        float b = brake / static_cast<float>(count);
        if (w.handbrake && handbrakeInput > 0 && handbrakeWheels > 0)
            b += handbrakeInput * handbrakeForce / static_cast<float>(handbrakeWheels);
        chassis->SetBrake(i, b);
        chassis->SetSteering(i, w.steered ? steerDegrees : 0.0f);
    }
}

void Vehicle::Stability(Rigidbody& body, float forwardMs) {
    Transform& t = transform();
    Vector3 up = t.up(), fwd = t.forward(), right = t.right();
    Vector3 velocity = body.velocity();
    float v2 = math::SqrLength(velocity);
    int grounded = GroundedWheels();
    int count = static_cast<int>(wheels.size());

    // Anti-roll bars: pairs of wheels on one axle (same z, mirrored x).
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const VehicleWheel& a = wheels[i];
            const VehicleWheel& b = wheels[j];
            if (std::fabs(a.position.z - b.position.z) > 0.05f || a.position.x * b.position.x >= 0) continue;
            WheelState sa = chassis->Wheel(i), sb = chassis->Wheel(j);
            float ea = sa.contact ? sa.suspensionLength / suspensionRest : 1.0f;
            float eb = sb.contact ? sb.suspensionLength / suspensionRest : 1.0f;
            float f = (ea - eb) * antiRoll;
            if (sa.contact) body.AddForceAtPosition(-up * f, t.TransformPoint(a.position));
            if (sb.contact) body.AddForceAtPosition(up * f, t.TransformPoint(b.position));
        }

    if (grounded > 0) {
        body.AddForce(-up * downforce * v2);
        float weight = body.mass() * Gravity;
        Vector3 planar = velocity - up * math::Dot(velocity, up);
        if (math::Length(planar) > 0.1f) body.AddForce(-math::Normalize(planar) * rollingResistance * weight);
    }
    if (v2 > 0.01f) body.AddForce(-velocity * std::sqrt(v2) * airDrag);

    Vector3 angular = body.angularVelocity();
    leanDegrees = std::asin(math::Clamp(-right.y, -1.0f, 1.0f)) * math::Rad2Deg;
    if (isBike) {
        // The lean the steered turn needs, atan(v^2 / (g R)) with R from the
        // steering: from the measured yaw it would feed on itself and weave.
        float base = wheels.size() >= 2 ? std::fabs(wheels.front().position.z - wheels.back().position.z) : 1.4f;
        float curvature = std::tan(steerDegrees * math::Deg2Rad) / std::max(base, 0.3f);
        float target = grounded > 0 ? std::atan(forwardMs * forwardMs * curvature / Gravity) : 0.0f;
        target = math::Clamp(target, -maxLean * math::Deg2Rad, maxLean * math::Deg2Rad);
        float roll = leanDegrees * math::Deg2Rad;
        float rollRate = -math::Dot(angular, fwd);
        // The tyres' side forces roll the bike as physics would (roll influence
        // 1), so gravity and the turn balance at the target lean; that balance
        // tips over by itself, and the spring and damper hold it there.
        float accel = leanStiffness * (target - roll) - leanDamping * rollRate;
        body.AddTorque(fwd * -accel, ForceMode::Acceleration);
        // Pitch is left to the springs; a bike in the air is only kept from tumbling.
        if (grounded == 0) body.AddTorque(-right * math::Dot(angular, right) * 2.0f, ForceMode::Acceleration);
    } else if (grounded < count && up.y < 0.9f) {
        Vector3 axis = math::Cross(up, math::Up);
        body.AddTorque(axis * rightingTorque - angular * 0.5f, ForceMode::Acceleration);
    }
}

void Vehicle::FixedUpdate() {
    if (!chassis) return;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    float dt = Time().fixedDeltaTime;
    float forwardMs = math::Dot(body->velocity(), transform().forward());
    speed = forwardMs * KmhPerMs;

    float kmh = std::fabs(speed);
    float maxAngle = math::Lerp(steerAngle, steerAngleAtSpeed, kmh / std::max(steerFadeSpeed, 1.0f));
    if (isBike && wheels.size() >= 2) {
        // No sharper than the most lean can carry: v^2 / R <= g tan(maxLean).
        float base = std::fabs(wheels.front().position.z - wheels.back().position.z);
        float v2 = std::max(forwardMs * forwardMs, 1.0f);
        float carried = std::atan(base * Gravity * std::tan(maxLean * math::Deg2Rad) / v2) * math::Rad2Deg;
        maxAngle = std::min(maxAngle, carried);
    }
    steerDegrees = math::MoveTowards(steerDegrees, steerInput * maxAngle, steerRate * dt);

    Gearbox(forwardMs, dt);
    Stability(*body, forwardMs);
    for (size_t i = 0; i < wheels.size() && i < spin.size(); ++i)
        spin[i] = std::fmod(spin[i] + forwardMs / std::max(wheels[i].radius, 0.05f) * dt * math::Rad2Deg, 360.0f);
}

void Vehicle::LateUpdate() { PlaceVisuals(); }

void Vehicle::PlaceVisuals() {
    if (!chassis) return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        Transform* visual = wheels[i].visual.Get();
        if (!visual) continue;
        WheelState s = chassis->Wheel(static_cast<int>(i));
        float drop = s.contact ? s.suspensionLength : suspensionRest;
        Vector3 local = wheels[i].position - math::Up * drop;
        Transform& self = transform();
        Vector3 world = self.TransformPoint(local);
        Quaternion rotation = self.rotation() * math::AngleAxis(wheels[i].steered ? steerDegrees : 0.0f, math::Up) *
                              math::AngleAxis(i < spin.size() ? spin[i] : 0.0f, math::Right);
        visual->SetPositionAndRotation(world, rotation);
    }
}

}  // namespace engine
