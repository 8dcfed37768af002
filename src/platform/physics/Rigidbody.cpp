#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// A single NaN handed to Bullet would spread through the body's velocity and pose, so callers drop
// the whole call when this returns false. `what` only names the value in the log.
bool CheckFinite(const Rigidbody& rb, const Vector3& v, const char* what) {
    if (bullet::IsFinite(v)) return true;
    Log::Error("Rigidbody on '" + rb.gameObject().name + "': " + what + " is not finite and was ignored");
    return false;
}

}  // namespace

// Defined here, like the destructor, because the unique_ptr to BodyProxy needs the complete type,
// which the header only forward declares.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still simulated; the scene must let go of it before the proxy
    // is freed.
    if (proxy && proxy->inWorld && proxy->scene) proxy->scene->RemoveBody(*this);
}

void Rigidbody::OnEnable() { world().System<PhysicsWorld>().Scene().AddBody(*this); }

void Rigidbody::OnDisable() {
    // The lookup may give null, in which case there is no scene to leave.
    if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Scene().RemoveBody(*this);
}

void Rigidbody::OnFieldWritten() {
    if (proxy && proxy->scene) proxy->scene->BodyFieldsWritten(*this);
}

// --- settings ---

void Rigidbody::SetMass(float value) {
    bodyMass = value;
    // Mass and the kinematic switch go through BodyChanged; drag, gravity and constraints use
    // BodyMotionChanged instead.
    if (proxy && proxy->scene) proxy->scene->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    if (proxy && proxy->scene) proxy->scene->BodyChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    linearDrag = value;
    if (proxy && proxy->scene) proxy->scene->BodyMotionChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    rotationalDrag = value;
    if (proxy && proxy->scene) proxy->scene->BodyMotionChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    gravityOn = value;
    if (proxy && proxy->scene) proxy->scene->BodyMotionChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    // The mask drops bits that are not axis flags: a raw 3 (bits 0 and 1) is stored as 2,
    // FreezePositionX.
    frozenAxes = value & RigidbodyConstraints::FreezeAll;
    if (proxy && proxy->scene) proxy->scene->BodyMotionChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Only the three rotation flags change, so frozen position axes stay as they were.
    SetConstraints(value ? frozenAxes | RigidbodyConstraints::FreezeRotation
                         : frozenAxes & ~RigidbodyConstraints::FreezeRotation);
}

// --- state ---

Vector3 Rigidbody::velocity() const {
    return proxy && proxy->inWorld ? ToGlm(proxy->body->getLinearVelocity()) : velocityState;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!CheckFinite(*this, value, "velocity")) return;
    velocityState = value;
    if (!proxy || !proxy->inWorld) return;
    // The component's copy and the proxy's mirror take the same value, so the two agree after a
    // set. On a kinematic body the value goes no further than these copies.
    proxy->mirroredVelocity = value;
    if (kinematic) return;
    // setLinearVelocity does not apply the axis factor itself. With Y frozen the factor is (1, 0,
    // 1), so (3, 5, 0) becomes (3, 0, 0).
    proxy->body->setLinearVelocity(ToBt(value) * proxy->body->getLinearFactor());
    proxy->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy && proxy->inWorld ? ToGlm(proxy->body->getAngularVelocity()) : angularVelocityState;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!CheckFinite(*this, value, "angularVelocity")) return;
    angularVelocityState = value;
    if (!proxy || !proxy->inWorld) return;
    proxy->mirroredAngularVelocity = value;
    if (kinematic) return;
    proxy->body->setAngularVelocity(ToBt(value) * proxy->body->getAngularFactor());
    proxy->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!proxy || !proxy->inWorld) return velocityState;
    btRigidBody& body = *proxy->body;
    // Bullet wants the point relative to the centre of mass, in world axes, and returns v + w x r.
    // With v = (1, 0, 0), w = (0, 0, 2) and r = (0, 1, 0) the result is (-1, 0, 0).
    return ToGlm(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (!proxy || !proxy->inWorld) return transform().position();
    proxy->scene->SyncForRead(*proxy);
    return ToGlm(proxy->ObjectPose().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!proxy || !proxy->inWorld) return transform().rotation();
    proxy->scene->SyncForRead(*proxy);
    return ToGlm(proxy->ObjectPose().getRotation());
}

// The object moves now; the body follows at the next sync, velocity kept.
void Rigidbody::SetPosition(const Vector3& value) {
    if (CheckFinite(*this, value, "position")) transform().SetPosition(value);
}

void Rigidbody::SetRotation(const Quaternion& value) { transform().SetRotation(value); }

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!proxy || !proxy->inWorld) return transform().position();
    proxy->scene->SyncForRead(*proxy);
    return ToGlm(proxy->body->getCenterOfMassPosition());
}

// --- forces ---

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A force sent while the body is out of the world is lost, not queued for later.
    if (!proxy || !proxy->inWorld || kinematic || !CheckFinite(*this, force, "force")) return;
    btRigidBody& body = *proxy->body;
    btVector3 f = ToBt(force);
    // Bullet stores the inverse mass. An inverse of 0 gives mass 0 here, so Acceleration then adds
    // nothing instead of dividing by zero.
    btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Scaling by mass cancels Bullet's later division: 10 m/s² on a 2 kg body is applied as 20
        // N.
        case ForceMode::Acceleration: body.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves; writing the velocity
            // directly does not, so frozen axes are masked here.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    // Bullet does not integrate a sleeping body, so without this the push would have no visible
    // effect.
    body.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Turns the vector from object axes into world axes; AddForce then does the checks.
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!proxy || !proxy->inWorld || kinematic || !CheckFinite(*this, force, "force") ||
        !CheckFinite(*this, worldPoint, "force position"))
        return;
    btRigidBody& body = *proxy->body;
    btVector3 f = ToBt(force);
    // Bullet takes the lever arm from the centre of mass, not the world point. A zero arm gives a
    // pure push without spin.
    btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        // An impulse of f * mass changes the linear velocity by f and, unlike a direct velocity
        // write, also adds the spin due to the arm.
        case ForceMode::VelocityChange: body.applyImpulse(f * mass, arm); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!proxy || !proxy->inWorld || kinematic || !CheckFinite(*this, torque, "torque")) return;
    btRigidBody& body = *proxy->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
            // Inverting the inverse tensor gives the world inertia; inertia times t is the torque
            // that yields t as angular acceleration, whatever the body's shape.
            if (btFabs(inverseInertia.determinant()) > SIMD_EPSILON) body.applyTorque(inverseInertia.inverse() * t);
            break;
        }
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!proxy || !proxy->inWorld || kinematic || !CheckFinite(*this, explosionPosition, "explosion position"))
        return;
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier)) {
        Log::Error("Rigidbody on '" + gameObject().name + "': explosion values are not finite and were ignored");
        return;
    }
    // Brings the body up to date with moved objects before its bounds are read.
    proxy->scene->SyncForQuery();
    btVector3 lo, hi;
    proxy->body->getAabb(lo, hi);
    btVector3 blast = ToBt(explosionPosition);
    btVector3 nearest = blast;
    // Clamping the blast point to the bounds gives the nearest point of the box. A blast inside
    // the box is its own nearest point, so the distance is 0 and the full force applies.
    nearest.setMax(lo);
    nearest.setMin(hi);
    btScalar distance = (nearest - blast).length();
    if (explosionRadius > 0 && distance > explosionRadius) return;
    // With radius 10 and distance 4 the factor is 0.6, so a force of 500 becomes 300. The radius
    // test also avoids dividing by zero.
    btScalar falloff = explosionRadius > 0 ? 1 - distance / explosionRadius : 1;
    btVector3 centre = blast - btVector3(0, upwardsModifier, 0);
    btVector3 away = proxy->body->getCenterOfMassPosition() - centre;
    // With the blast at the origin, a modifier of 2 and the body at (2, 0, 0), the direction is
    // (2, 2, 0) normalized. If the body sits right on the lowered centre there is no direction to
    // normalize, so it is pushed straight up.
    away = away.length2() > SIMD_EPSILON ? away.normalized() : btVector3(0, 1, 0);
    AddForce(ToGlm(away * (explosionForce * falloff)), mode);
}

void Rigidbody::MovePosition(const Vector3& target) {
    if (!CheckFinite(*this, target, "MovePosition target")) return;
    if (!proxy || !proxy->inWorld) {
        transform().SetPosition(target);
        return;
    }
    proxy->movePosition = target;
    proxy->hasMovePosition = true;
    proxy->scene->Queue(*proxy);
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    if (!proxy || !proxy->inWorld) {
        transform().SetRotation(target);
        return;
    }
    proxy->moveRotation = glm::normalize(target);
    proxy->hasMoveRotation = true;
    proxy->scene->Queue(*proxy);
}

void Rigidbody::Sleep() {
    if (!proxy || !proxy->inWorld || kinematic) return;
    btRigidBody& body = *proxy->body;
    // Velocities are cleared first so that the body reads as still while asleep and does not
    // resume its old motion on waking.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy && proxy->inWorld && !kinematic) proxy->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body, or one outside the world, is reported as awake.
    return proxy && proxy->inWorld && !kinematic && proxy->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
