#pragma once
// A Rigidbody turned into a vehicle by Bullet's raycast vehicle: one ray per
// wheel holds the body up on springs and turns engine force, brake and
// steering into tyre impulses. Stepped inside the physics step through a
// PhysicsAction. Bullet stays in this folder; the header is Bullet-free.
//
// Wheels are given in the vehicle object's own frame (+Y up, +Z forward,
// +X right). Wheel rays see only solid colliders without a dynamic body
// (ground, kerbs, ramps): a person or another car meets the chassis, and the
// rays never see the vehicle's own colliders or triggers.
#include <memory>

#include "platform/engine/Math.h"

namespace engine {

class Rigidbody;

struct WheelSpec {
    Vector3 connection{0, 0, 0};  // top of the suspension, object frame
    float radius = 0.35f;
    float restLength = 0.3f;      // suspension at rest, m
    float maxTravel = 0.2f;       // m, compression and extension
    float stiffness = 30;         // spring, per unit of mass Bullet-style (N/m per kg)
    float dampingCompression = 2.2f;
    float dampingRelaxation = 3.3f;
    float maxSuspensionForce = 20000;  // N
    float frictionSlip = 1.6f;    // tyre grip (friction coefficient)
    float rollInfluence = 0.1f;   // 1: side forces roll the body as physics would; lower keeps it up
    bool steered = false;
};

struct WheelState {
    bool contact = false;
    float suspensionLength = 0;   // m, from the connection to the wheel centre
    float spin = 0;               // radians, accumulated
    float steering = 0;           // radians, about the object's up
    float skid = 1;               // 1: full grip, toward 0: sliding
    Vector3 contactPoint{0, 0, 0};
};

class RaycastChassis {
public:
    explicit RaycastChassis(Rigidbody& body);
    ~RaycastChassis();
    RaycastChassis(const RaycastChassis&) = delete;
    RaycastChassis& operator=(const RaycastChassis&) = delete;

    // Wheels take effect when the body next joins the simulation (or at once
    // when it is in it).
    int AddWheel(const WheelSpec& spec);
    int WheelCount() const;

    // Per wheel, for the coming steps. Force in N along the wheel's heading,
    // brake in N, steering in degrees (positive turns toward +X).
    void SetEngineForce(int wheel, float newtons);
    void SetBrake(int wheel, float newtons);
    void SetSteering(int wheel, float degrees);

    WheelState Wheel(int wheel) const;
    // Whether the raycast vehicle is live (the body is simulated and dynamic).
    bool Active() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
