#include "characters/Locomotion.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ExternalVelocity.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game::locomotion {

using namespace engine;

namespace {
constexpr float kHalf = 0.5f;
constexpr float kGroundRayLift = 0.1f;  // m above the feet, so a foot sunk into the ground still finds it

void SetRootMotion(Animator* animator, bool on) {
    if (animator) animator->applyRootMotion = on;
}
}  // namespace

Vector3 ToLocalMove(const Transform& body, Vector3 move) {
    if (!std::isfinite(move.x) || !std::isfinite(move.y) || !std::isfinite(move.z)) move = Vector3(0);
    if (math::Length(move) > 1) move = math::Normalize(move);
    return body.InverseTransformDirection(move);
}

bool CheckGround(const Vector3& feet, float distance, Animator* animator, Vector3& groundNormal,
                 Vector3* groundPoint) {
    RaycastHit hit;
    // Failing the ray, a foot-sized sphere: a body whose middle has stepped
    // past a kerb's edge still stands on the kerb. With the ray alone it hung
    // there on its capsule, neither grounded (no root motion) nor falling.
    constexpr float kFootRadius = 0.15f;
    const Vector3 origin = feet + math::Up * kGroundRayLift;
    bool grounded = Physics::Raycast(origin, -math::Up, hit, distance, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore) ||
                    Physics::SphereCast(origin + math::Up * kFootRadius, kFootRadius, -math::Up, hit, distance,
                                        Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    // An edge's normal leans; the ground under the foot is level enough to walk on.
    groundNormal = grounded && hit.normal.y > 0.7f ? hit.normal : math::Up;
    if (grounded && groundPoint) *groundPoint = hit.point;
    SetRootMotion(animator, grounded);
    return grounded;
}

void ApplyExtraTurn(Transform& body, float turnAmount, float forwardAmount, float stationaryTurnSpeed,
                    float movingTurnSpeed, float dt) {
    float turnSpeed = math::Lerp(stationaryTurnSpeed, movingTurnSpeed, forwardAmount);
    body.Rotate(Vector3(0, turnAmount * turnSpeed * dt, 0));
}

bool TryJump(Animator* animator, Rigidbody* rb, bool crouch, bool jump, float jumpPower) {
    if (!jump || crouch || !animator || !rb) return false;
    if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return false;
    Vector3 v = rb->velocity();
    rb->SetVelocity(Vector3(v.x, jumpPower, v.z));
    SetRootMotion(animator, false);
    return true;
}

void AddExtraGravity(Rigidbody& rb, float gravityMultiplier) {
    rb.AddForce(Physics::gravity() * (gravityMultiplier - 1), ForceMode::Acceleration);
}

bool CrouchWhenAsked(CapsuleCollider& capsule, bool grounded, bool crouch, bool& crouching) {
    if (!grounded || !crouch) return false;
    if (crouching) return true;
    capsule.SetHeight(capsule.height() * kHalf);
    capsule.SetCenter(capsule.center() * kHalf);
    crouching = true;
    return true;
}

bool HeadroomCast(const CapsuleCollider& capsule, const Vector3& feet, float standingHeight) {
    float radius = capsule.radius() * kHalf;
    RaycastHit hit;
    return Physics::SphereCast(feet + math::Up * radius, radius, math::Up, hit, standingHeight - radius,
                               Physics::AllLayers, QueryTriggerInteraction::Ignore);
}

void SetGroundParameters(Animator& animator, bool grounded, const Rigidbody* rb) {
    animator.SetBool("OnGround", grounded);
    if (!grounded && rb) animator.SetFloat("Jump", rb->velocity().y);
}

void SetJumpLeg(Animator& animator, float runCycleLegOffset, float forwardAmount) {
    float cycle = std::fmod(animator.GetCurrentAnimatorStateInfo(0).normalizedTime + runCycleLegOffset, 1.0f);
    if (cycle < 0) cycle += 1;
    animator.SetFloat("JumpLeg", (cycle < kHalf ? 1.0f : -1.0f) * forwardAmount);
}

float PlaybackSpeed(bool grounded, const Vector3& move, float moving) {
    return grounded && math::Length(move) > 0 ? moving : 1.0f;
}

void Push(Rigidbody* rb, ExternalVelocity& knockBack, bool grounded, const Vector3& impulse) {
    if (!rb) return;
    rb->AddForce(impulse, ForceMode::Impulse);
    if (grounded) knockBack.AddImpulse(Vector3(impulse.x, 0, impulse.z), rb->mass());
}

bool RootMotionApplies(const Animator* animator, const Rigidbody* rb, bool grounded, float dt,
                       ExternalVelocity& knockBack) {
    if (!animator || !rb || !grounded || dt <= 0) {
        if (rb && !grounded) knockBack.Clear();
        return false;
    }
    return true;
}

void DriveByRootMotion(Rigidbody& rb, const Vector3& delta, float multiplier, float dt, ExternalVelocity& knockBack) {
    Vector3 v = delta * multiplier / dt + knockBack.Step(dt);
    v.y = rb.velocity().y;
    rb.SetVelocity(v);
}

}  // namespace game::locomotion
