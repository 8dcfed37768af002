#include "platform/physics/bullet/JointProxy.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"

namespace engine {
namespace {

using bullet::ToBt;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A rotation whose column `primary` (0 X, 2 Z) is `direction`.
btQuaternion FrameAlong(btVector3 direction, int primary) {
    if (direction.length2() < 1e-12f) direction = btVector3(1, 0, 0);
    direction.normalize();
    btVector3 helper = std::fabs(direction.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
    btVector3 second = helper.cross(direction).normalized();  // perpendicular to both
    btVector3 third = direction.cross(second);
    btMatrix3x3 basis;
    if (primary == 0)  // X = direction, Y = third, Z = second... kept right-handed: X x Y = Z
        basis.setValue(direction.x(), third.x(), -second.x(), direction.y(), third.y(), -second.y(), direction.z(),
                       third.z(), -second.z());
    else  // Z = direction, X = second, Y = third (second x third = direction)
        basis.setValue(second.x(), third.x(), direction.x(), second.y(), third.y(), direction.y(), second.z(),
                       third.z(), direction.z());
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

BodyProxy* Simulated(Rigidbody* rb) {
    if (!rb || !rb->Proxy()) return nullptr;
    BodyProxy* b = rb->Proxy();
    return b->inWorld && (b->added || b->parked) ? b : nullptr;
}

}  // namespace

JointProxy::JointProxy(Joint& owner) : joint(owner) {}
JointProxy::~JointProxy() = default;

JointProxy* JointProxy::From(btTypedConstraint* constraint) {
    return constraint ? static_cast<JointProxy*>(constraint->getUserConstraintPtr()) : nullptr;
}

bool JointProxy::Build(btDiscreteDynamicsWorld& world) {
    if (constraint) return true;
    BodyProxy* own = Simulated(joint.GetComponent<Rigidbody>());
    BodyProxy* parent = Simulated(joint.connectedBody.Get());
    if (!own || !parent || own == parent || (own->kinematic && parent->kinematic)) return false;
    if (!joint.HasRest()) joint.CaptureRest();
    own->Unpark(world);
    parent->Unpark(world);

    const Transform& ownTransform = own->rigidbody.transform();
    const Transform& parentTransform = parent->rigidbody.transform();
    int primary = joint.jointType == JointType::Hinge ? 2 : 0;
    btQuaternion axisFrame = FrameAlong(ToBt(joint.axis), primary);
    btVector3 anchor = ToBt(joint.anchor * ownTransform.lossyScale());
    btTransform inOwnObject(axisFrame, anchor);
    btVector3 anchorWorld = ObjectPose(ownTransform) * anchor;
    // The parent's side is placed where the rest pose would put it, so the
    // limits count from rest whatever pose the figure is in now.
    btTransform inParentObject(ToBt(joint.RestRotation()) * axisFrame,
                               ObjectPose(parentTransform).inverse() * anchorWorld);
    btTransform frameA = parent->principal.inverse() * inParentObject;
    btTransform frameB = own->principal.inverse() * inOwnObject;

    if (joint.jointType == JointType::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(*parent->body, *own->body, frameA, frameB);
        float low = std::min(joint.lowerLimit, joint.upperLimit), high = std::max(joint.lowerLimit, joint.upperLimit);
        // Bullet counts the hinge angle the other way round from the right-hand rule.
        hinge->setLimit(-high * kDegrees, -low * kDegrees);
        constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*parent->body, *own->body, frameA, frameB);
        // A zero span locks the axis hard, which jitters; a degree is as good as locked.
        auto span = [](float degrees) { return std::clamp(degrees, 1.0f, 179.0f) * kDegrees; };
        cone->setLimit(span(joint.swingSpan1), span(joint.swingSpan2), span(joint.twistSpan));
        constraint = std::move(cone);
    }
    // Chains of limbs stretch under the default ten solver passes when they land.
    constraint->setOverrideNumSolverIterations(20);
    constraint->setUserConstraintPtr(this);
    bodyA = parent->body.get();
    bodyB = own->body.get();
    world.addConstraint(constraint.get(), !joint.enableCollision);
    return true;
}

void JointProxy::Remove(btDiscreteDynamicsWorld& world) {
    if (!constraint) return;
    world.removeConstraint(constraint.get());
    constraint.reset();
    bodyA = bodyB = nullptr;
}

void JointSet::MarkPending(JointProxy& joint) {
    if (joint.pending) return;
    joint.pending = true;
    pending.push_back(&joint);
}

void JointSet::Index(JointProxy& joint) {
    const Rigidbody* own = joint.joint.GetComponent<Rigidbody>();
    const Rigidbody* parent = joint.joint.connectedBody.Get();
    bool missing = !own || !parent;
    if (own == joint.indexedOwn && parent == joint.indexedParent && missing == joint.unresolved) return;
    Unindex(joint);
    joint.indexedOwn = own;
    joint.indexedParent = parent;
    joint.unresolved = missing;
    if (missing) unresolved.push_back(&joint);
    if (own) byBody[own].push_back(&joint);
    if (parent && parent != own) byBody[parent].push_back(&joint);
}

void JointSet::Unindex(JointProxy& joint) {
    for (const Rigidbody* end : {joint.indexedOwn, joint.indexedParent}) {
        if (!end) continue;
        auto it = byBody.find(end);
        if (it == byBody.end()) continue;
        std::erase(it->second, &joint);
        if (it->second.empty()) byBody.erase(it);
    }
    joint.indexedOwn = joint.indexedParent = nullptr;
    if (joint.unresolved) std::erase(unresolved, &joint);
    joint.unresolved = false;
}

void JointSet::Add(JointProxy& joint) {
    if (joint.sequence == 0) {
        joint.sequence = ++sequence;
        joint.slot = joints.size();
        joints.push_back(&joint);
    }
    Index(joint);
    MarkPending(joint);
}

void JointSet::Remove(JointProxy& joint, btDiscreteDynamicsWorld& world) {
    joint.Remove(world);
    Unindex(joint);
    if (joint.sequence != 0) {
        JointProxy* last = joints.back();
        joints[joint.slot] = last;
        last->slot = joint.slot;
        joints.pop_back();
        joint.sequence = 0;
    }
    if (joint.pending) std::erase(pending, &joint);
    joint.pending = false;
}

void JointSet::Drop(const Rigidbody& body, btDiscreteDynamicsWorld& world) {
    // Also joints not built yet: the body's change may be what lets them build.
    if (!unresolved.empty()) {
        resolving = unresolved;
        for (JointProxy* joint : resolving) Index(*joint);
    }
    auto it = byBody.find(&body);
    if (it == byBody.end()) return;
    for (JointProxy* joint : it->second) {
        joint->Remove(world);
        MarkPending(*joint);
    }
}

void JointSet::BuildPending(btDiscreteDynamicsWorld& world) {
    if (pending.empty()) return;
    // In the order the joints joined, as a walk over all of them would take:
    // the solver's order, and so the outcome, does not hang on what changed when.
    building.swap(pending);
    std::sort(building.begin(), building.end(),
              [](const JointProxy* x, const JointProxy* y) { return x->sequence < y->sequence; });
    for (JointProxy* joint : building) {
        joint->pending = false;
        Index(*joint);  // its ends may have been set since it joined
        joint->Build(world);
    }
    building.clear();
}

void JointSet::Clear(btDiscreteDynamicsWorld& world) {
    for (JointProxy* joint : joints) {
        joint->Remove(world);
        joint->scene = nullptr;
        joint->sequence = 0;
        joint->pending = false;
        joint->indexedOwn = joint->indexedParent = nullptr;
        joint->unresolved = false;
    }
    joints.clear();
    unresolved.clear();
    pending.clear();
    byBody.clear();
}

}  // namespace engine
