#include "population/AIThirdPersonCharacter.h"

#include <cmath>

#include "characters/Locomotion.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {
constexpr float kDampTime = 0.1f;
constexpr float kJumpGroundCheckDistance = 0.1f;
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
    move = locomotion::ToLocalMove(transform(), move);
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

void AIThirdPersonCharacter::CheckGroundStatus() {
    m_IsGrounded = locomotion::CheckGround(transform().position(), m_GroundCheckDistance, m_Animator.Get(),
                                           m_GroundNormal, &m_PositionOnGround);
}

void AIThirdPersonCharacter::ApplyExtraTurnRotation() {
    locomotion::ApplyExtraTurn(transform(), m_TurnAmount, m_ForwardAmount, m_StationaryTurnSpeed, m_MovingTurnSpeed,
                               Time().deltaTime);
}

void AIThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    if (!locomotion::TryJump(m_Animator.Get(), m_Rigidbody.Get(), crouch, jump, m_JumpPower)) return;
    m_IsGrounded = false;
    m_GroundCheckDistance = kJumpGroundCheckDistance;
}

void AIThirdPersonCharacter::HandleAirborneMovement() {
    Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    locomotion::AddExtraGravity(*rb, m_GravityMultiplier);
    m_GroundCheckDistance = rb->velocity().y < 0 ? m_OrigGroundCheckDistance : kRisingGroundCheckDistance;
}

bool AIThirdPersonCharacter::HeadroomBlocked() {
    int frame = static_cast<int>(Time().frameCount);
    if (frame == headroomFrame) return headroomBlocked;
    headroomFrame = frame;
    headroomBlocked = false;
    const CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return false;
    headroomBlocked = locomotion::HeadroomCast(*capsule, transform().position(), m_CapsuleHeight);
    return headroomBlocked;
}

void AIThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule || locomotion::CrouchWhenAsked(*capsule, m_IsGrounded, crouch, m_Crouching)) return;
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
    locomotion::SetGroundParameters(*animator, m_IsGrounded, m_Rigidbody.Get());
    if (m_IsGrounded) locomotion::SetJumpLeg(*animator, m_RunCycleLegOffset, m_ForwardAmount);
    animator->speed = locomotion::PlaybackSpeed(m_IsGrounded, move, m_AnimSpeedMultiplier);
}

void AIThirdPersonCharacter::OnDisable() { knockBack.Clear(); }

void AIThirdPersonCharacter::Push(const Vector3& impulse) {
    locomotion::Push(m_Rigidbody.Get(), knockBack, m_IsGrounded, impulse);
}

void AIThirdPersonCharacter::OnRootMotion() {
    Animator* animator = m_Animator.Get();
    Rigidbody* rb = m_Rigidbody.Get();
    float dt = Time().deltaTime;
    if (!locomotion::RootMotionApplies(animator, rb, m_IsGrounded, dt, knockBack)) return;
    locomotion::DriveByRootMotion(*rb, animator->deltaPosition, m_MoveSpeedMultiplier, dt, knockBack);
}

}  // namespace game
