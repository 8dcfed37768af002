#pragma once
// A rigid body: its object (and the solid colliders on it and its children
// without a body of their own) moves under forces, gravity and contacts.
//
// Dynamic bodies write their object's position and rotation after every
// physics step; moving the object from code teleports the body (velocity
// kept). A kinematic body is moved only by its object (a teleport, also when
// a parent moves it) or by MovePosition / MoveRotation (a sweep that carries
// velocity), and pushes dynamic bodies without being pushed. The body can be
// added, switched kinematic and removed mid-game; without a body its
// colliders become static.
//
// Units: kg, m, s; angular velocity in radians per second, world axes. Drag
// is the usual per-second damping: each step velocity is scaled by
// 1 / (1 + drag * dt). The centre of mass and inertia come from the solid
// colliders (mass shared by volume). A mass that is not positive on a dynamic
// body is logged and replaced by 1 kg.
//
// Settings apply at once through the setters. Fields written through the
// type registry (including "velocity" and "angularVelocity", which mirror
// the simulation after each step) are picked up at the next physics step or
// query.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace engine {

class TypeRegistry;
class BodyProxy;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return bodyMass; }
    void SetMass(float value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    RigidbodyConstraints constraints() const { return frozenAxes; }
    void SetConstraints(RigidbodyConstraints value);
    bool freezeRotation() const { return HasAll(frozenAxes, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool value);

    // Velocity of the centre of mass, m/s (a kinematic body's comes from its
    // moves). Setting it wakes the body; it does not move a kinematic body.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The object's pose as simulated. Setting teleports the body and the object.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    Vector3 worldCenterOfMass() const;

    // Forces act on the next physics step; impulses and velocity changes at
    // once. All wake the body and do nothing on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition`: the body is pushed away from the blast
    // centre lowered by `upwardsModifier` (so a positive value lifts), through
    // its centre of mass, with `explosionForce` scaled down linearly by the
    // distance from the blast to the body's bounds (full force at the bounds,
    // none beyond `explosionRadius`; a radius of 0 means no fall-off).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Moves the body to the pose during the next physics step: a kinematic
    // body sweeps there (pushing what is in the way), a dynamic one is placed there.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    // Sleep stops a dynamic body until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldWritten() override;

    // The simulation state behind this body (physics layer only).
    BodyProxy* Proxy() const { return proxy.get(); }

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    friend class PhysicsScene;
    friend class BodyProxy;

    float bodyMass = 1;
    float linearDrag = 0;
    float rotationalDrag = 0.05f;
    bool gravityOn = true;
    bool kinematic = false;
    RigidbodyConstraints frozenAxes = RigidbodyConstraints::None;
    // Mirrors of the simulated velocities, refreshed after each step.
    Vector3 velocityState{0, 0, 0};
    Vector3 angularVelocityState{0, 0, 0};
    std::unique_ptr<BodyProxy> proxy;
};

}  // namespace engine
