#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/JointProxy.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

constexpr float kToDegrees = 180.0f / 3.14159265358979f;

// Angle of the rotation `q` about one of its frame's axes (0 X, 2 Z), from
// its swing-twist split, in degrees within (-180, 180].
float TwistAbout(const btQuaternion& q, int axis) {
    btScalar component = axis == 0 ? q.x() : q.z();
    float angle = 2.0f * std::atan2(static_cast<float>(component), static_cast<float>(q.w())) * kToDegrees;
    if (angle > 180) angle -= 360;
    if (angle <= -180) angle += 360;
    return angle;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (proxy && proxy->scene) proxy->scene->RemoveJoint(*proxy);
}

void Joint::CaptureRest() {
    Rigidbody* parent = connectedBody.Get();
    if (!parent) return;
    restRotation = glm::normalize(glm::inverse(parent->transform().rotation()) * transform().rotation());
    restCaptured = true;
}

void Joint::Start() {
    if (!restCaptured) CaptureRest();
}

void Joint::OnEnable() {
    if (!proxy) proxy = std::make_unique<JointProxy>(*this);
    world().System<PhysicsWorld>().Scene().AddJoint(*proxy);
}

void Joint::OnDisable() {
    if (proxy && proxy->scene) proxy->scene->RemoveJoint(*proxy);
}

JointState Joint::State() const {
    JointState state;
    if (!proxy || !proxy->constraint) return state;
    btTransform frameA, frameB;
    if (jointType == JointType::Hinge) {
        auto* hinge = static_cast<btHingeConstraint*>(proxy->constraint.get());
        frameA = hinge->getAFrame();
        frameB = hinge->getBFrame();
    } else {
        auto* cone = static_cast<btConeTwistConstraint*>(proxy->constraint.get());
        frameA = cone->getAFrame();
        frameB = cone->getBFrame();
    }
    btTransform worldA = proxy->bodyA->getWorldTransform() * frameA;
    btTransform worldB = proxy->bodyB->getWorldTransform() * frameB;
    btQuaternion relative = worldA.getRotation().inverse() * worldB.getRotation();
    if (relative.w() < 0) relative = -relative;
    state.active = true;
    state.separation = static_cast<float>((worldA.getOrigin() - worldB.getOrigin()).length());
    if (jointType == JointType::Hinge) {
        state.angle = TwistAbout(relative, 2);
    } else {
        btVector3 bent = btMatrix3x3(relative) * btVector3(1, 0, 0);
        state.swing = std::acos(std::clamp(static_cast<float>(bent.x()), -1.0f, 1.0f)) * kToDegrees;
        state.twist = TwistAbout(relative, 0);
    }
    return state;
}

bool Joint::WithinLimits(float toleranceDegrees) const {
    JointState s = State();
    if (!s.active) return true;
    if (jointType == JointType::Hinge)
        return s.angle >= std::min(lowerLimit, upperLimit) - toleranceDegrees &&
               s.angle <= std::max(lowerLimit, upperLimit) + toleranceDegrees;
    return s.swing <= std::max(swingSpan1, swingSpan2) + toleranceDegrees &&
           std::fabs(s.twist) <= std::max(twistSpan, 1.0f) + toleranceDegrees;
}

}  // namespace engine
