#include "population/AIThirdPersonCharacter.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {
constexpr float kDampTime = 0.1f;
constexpr float kRisingGroundCheckDistance = 0.01f;
}  // namespace

void AIThirdPersonCharacter::Start() {
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Animator = GetComponent<Animator>();
    m_Capsule = GetComponent<CapsuleCollider>();
    if (CapsuleCollider* capsule = m_Capsule.Get()) {
        m_CapsuleHeight = capsule->height();
        m_CapsuleCenter = capsule->center();
    }
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    else Log::Error("AIThirdPersonCharacter on '" + gameObject().name + "' has no Rigidbody; it cannot move");
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void AIThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    if (!std::isfinite(move.x) || !std::isfinite(move.y) || !std::isfinite(move.z)) move = Vector3(0);
    if (math::Length(move) > 1) move = math::Normalize(move);
    move = transform().InverseTransformDirection(move);
    CheckGroundStatus();
    move = math::ProjectOnPlane(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();
    if (m_IsGrounded) HandleGroundedMovement(crouch, jump);
    else HandleAirborneMovement();
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void AIThirdPersonCharacter::SetRootMotion(bool on) {
    if (Animator* animator = m_Animator.Get()) animator->applyRootMotion = on;
}

void AIThirdPersonCharacter::CheckGroundStatus() {
    RaycastHit hit;
    Vector3 origin = transform().position() + math::Up * 0.1f;
    // Failing the ray, a foot-sized sphere: a body whose middle has stepped
    // past a kerb's edge still stands on the kerb. With the ray alone it hung
    // there on its capsule, neither grounded (no root motion) nor falling.
    constexpr float kFootRadius = 0.15f;
    if (Physics::Raycast(origin, -math::Up, hit, m_GroundCheckDistance, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore) ||
        Physics::SphereCast(origin + math::Up * kFootRadius, kFootRadius, -math::Up, hit, m_GroundCheckDistance,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        m_GroundNormal = hit.normal.y > 0.7f ? hit.normal : math::Up;
        m_PositionOnGround = hit.point;
        m_IsGrounded = true;
        SetRootMotion(true);
    } else {
        m_IsGrounded = false;
        m_GroundNormal = math::Up;
        SetRootMotion(false);
    }
}

void AIThirdPersonCharacter::ApplyExtraTurnRotation() {
    float turnSpeed = math::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    transform().Rotate(Vector3(0, m_TurnAmount * turnSpeed * Time().deltaTime, 0));
}

void AIThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    Animator* animator = m_Animator.Get();
    Rigidbody* rb = m_Rigidbody.Get();
    if (!jump || crouch || !animator || !rb) return;
    if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return;
    Vector3 v = rb->velocity();
    rb->SetVelocity(Vector3(v.x, m_JumpPower, v.z));
    m_IsGrounded = false;
    SetRootMotion(false);
    m_GroundCheckDistance = 0.1f;
}

void AIThirdPersonCharacter::HandleAirborneMovement() {
    Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    rb->AddForce(Physics::gravity() * (m_GravityMultiplier - 1), ForceMode::Acceleration);
    m_GroundCheckDistance = rb->velocity().y < 0 ? m_OrigGroundCheckDistance : kRisingGroundCheckDistance;
}

bool AIThirdPersonCharacter::HeadroomBlocked() {
    int frame = static_cast<int>(Time().frameCount);
    if (frame == headroomFrame) return headroomBlocked;
    headroomFrame = frame;
    headroomBlocked = false;
    const CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return false;
    float radius = capsule->radius() * k_Half;
    RaycastHit hit;
    headroomBlocked = Physics::SphereCast(transform().position() + math::Up * radius, radius, math::Up, hit,
                                          m_CapsuleHeight - radius, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore);
    return headroomBlocked;
}

void AIThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return;
    if (m_IsGrounded && crouch) {
        if (m_Crouching) return;
        capsule->SetHeight(capsule->height() * k_Half);
        capsule->SetCenter(capsule->center() * k_Half);
        m_Crouching = true;
        return;
    }
    if (HeadroomBlocked()) {
        m_Crouching = true;
        return;
    }
    if (capsule->height() != m_CapsuleHeight) capsule->SetHeight(m_CapsuleHeight);
    if (capsule->center() != m_CapsuleCenter) capsule->SetCenter(m_CapsuleCenter);
    m_Crouching = false;
}

void AIThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadroomBlocked()) m_Crouching = true;
}

void AIThirdPersonCharacter::UpdateAnimator(const Vector3& move) {
    Animator* animator = m_Animator.Get();
    if (!animator) return;
    float dt = Time().deltaTime;
    animator->SetFloat("Forward", m_ForwardAmount, kDampTime, dt);
    animator->SetFloat("Turn", m_TurnAmount, kDampTime, dt);
    animator->SetBool("Crouch", m_Crouching);
    animator->SetBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded)
        if (const Rigidbody* rb = m_Rigidbody.Get()) animator->SetFloat("Jump", rb->velocity().y);
    float phase = std::fmod(animator->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.0f);
    if (phase < 0) phase += 1;
    if (m_IsGrounded) animator->SetFloat("JumpLeg", (phase < k_Half ? 1.0f : -1.0f) * m_ForwardAmount);
    animator->speed = m_IsGrounded && math::Length(move) > 0 ? m_AnimSpeedMultiplier : 1.0f;
}

void AIThirdPersonCharacter::OnDisable() { knockBack.Clear(); }

void AIThirdPersonCharacter::Push(const Vector3& impulse) {
    Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    rb->AddForce(impulse, ForceMode::Impulse);
    if (m_IsGrounded) knockBack.AddImpulse(Vector3(impulse.x, 0, impulse.z), rb->mass());
}

void AIThirdPersonCharacter::OnRootMotion() {
    Animator* animator = m_Animator.Get();
    Rigidbody* rb = m_Rigidbody.Get();
    float dt = Time().deltaTime;
    if (!animator || !rb || !m_IsGrounded || dt <= 0) {
        // Airborne the body's own velocity carries any push.
        if (rb && !m_IsGrounded) knockBack.Clear();
        return;
    }
    Vector3 v = animator->deltaPosition * m_MoveSpeedMultiplier / dt + knockBack.Step(dt);
    v.y = rb->velocity().y;
    rb->SetVelocity(v);
}

}  // namespace game
