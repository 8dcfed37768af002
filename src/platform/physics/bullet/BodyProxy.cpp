#include "platform/physics/bullet/BodyProxy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

// Bullet scales velocity by (1 - damping)^dt each step; the game's drag means
// a factor of 1 / (1 + drag * dt) per step.
btScalar DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    double perStep = 1.0 / (1.0 + double(drag) * dt);
    // Undoes Bullet's per-second exponent. Drag 1 at dt 0.02 gives a step factor of about 0.980
    // and a damping of about 0.63; Bullet's 0.37^0.02 is then 0.980 again.
    double damping = 1.0 - std::pow(perStep, 1.0 / dt);
    return btScalar(std::clamp(damping, 0.0, 1.0));
}

// NaN, infinity and negative values become 0 for Bullet only; the component keeps what was set.
float CheckedDrag(float value, const Rigidbody& rb, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Log::Error("Rigidbody on '" + rb.gameObject().name + "': " + what + " " + std::to_string(value) +
               " is not zero or positive; using 0");
    return 0;
}

}  // namespace

BodyProxy::BodyProxy(Rigidbody& owner) : rigidbody(owner) {
    // Mass 1, the empty shape and unit inertia are placeholders. With no motion state, poses are
    // read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &empty, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(static_cast<int>(ProxyKind::Body));
    // Without this flag, adding the body to a world would overwrite its gravity with the world's,
    // and useGravity = false would be lost.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BodyProxy::~BodyProxy() = default;

void BodyProxy::TransformChanged() {
    if (!scene || !inWorld) return;
    // Left told (not rearmed) while parked: later moves below walk no further.
    if (parked) stale = true;
    else scene->Queue(*this);
}

void BodyProxy::CatchUp() {
    if (!stale) return;
    stale = false;
    Rearm();
    const Transform& t = rigidbody.transform();
    if (t.WorldStamp() == stamp) return;
    stamp = t.WorldStamp();
    Place(bullet::ToBt(t.position(), t.rotation()), false);
}

BodyProxy* BodyProxy::From(const btCollisionObject* object) {
    // The user pointer is untyped, so the kind tag must match before the cast; other objects give
    // null.
    if (!object || object->getUserIndex() != static_cast<int>(ProxyKind::Body)) return nullptr;
    return static_cast<BodyProxy*>(object->getUserPointer());
}

void BodyProxy::Unpark(btDiscreteDynamicsWorld& world) {
    if (!parked) return;
    CatchUp();
    parked = false;
    world.addRigidBody(body.get(), 1, -1);
    added = true;
}

void BodyProxy::SaveParkedMotion(btScalar dt) {
    if (!parked) return;
    if (!movedThisStep && body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero()) return;
    body->saveKinematicState(dt);
}

void BodyProxy::Place(const btTransform& objectPose, bool sweep) {
    // Inverse of ObjectPose. With a principal offset of (0, 1, 0) and no rotation, an object at
    // (5, 0, 0) puts the body at (5, 1, 0).
    btTransform pose = objectPose * principal;
    body->setWorldTransform(pose);
    // A kinematic body sweeping from its last pose gets the velocity of the
    // move, so it pushes; a teleport leaves no velocity behind.
    if (!(sweep && kinematic)) body->setInterpolationWorldTransform(pose);
    if (!kinematic) body->activate(true);
}

void BodyProxy::ApplyMotionSettings(float fixedStep, const btVector3& gravity) {
    // The proxy records the raw settings; only the checked copies below reach Bullet.
    drag = rigidbody.drag();
    angularDrag = rigidbody.angularDrag();
    float lin = CheckedDrag(drag, rigidbody, "drag");
    float ang = CheckedDrag(angularDrag, rigidbody, "angularDrag");
    body->setDamping(DampingFor(lin, fixedStep), DampingFor(ang, fixedStep));

    useGravity = rigidbody.useGravity();
    body->setGravity(useGravity ? gravity : btVector3(0, 0, 0));

    constraints = static_cast<int>(rigidbody.constraints());
    auto free = [this](RigidbodyConstraints flag) {
        return (constraints & static_cast<int>(flag)) ? btScalar(0) : btScalar(1);
    };
    // A factor of 0 blocks an axis and 1 frees it. FreezePositionY | FreezeRotationX gives linear
    // (1, 0, 1) and angular (0, 1, 1).
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                      free(RigidbodyConstraints::FreezeRotationZ));
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // Frozen axes stop at once rather than coasting on what they had.
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
}

}  // namespace engine
