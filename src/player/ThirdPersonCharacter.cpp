#include "player/ThirdPersonCharacter.h"

#include <cmath>

#include "characters/Locomotion.h"
#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonCustomization.h"
#include "player/ThirdPersonHealth.h"

namespace game {

using namespace engine;

namespace {
constexpr float kHalf = 0.5f;
constexpr float kDashMoveMultiplier = 1.4f;
constexpr float kWalkMoveMultiplier = 1.1f;
constexpr float kDashAnimMultiplier = 1.4f;  // also the Sprint threshold of the player's Grounded blend
constexpr float kJumpGroundCheckDistance = 0.3f;
constexpr float kRisingGroundCheckDistance = 0.01f;
constexpr float kForwardDampTime = 0.4f;
constexpr float kTurnDampTime = 0.7f;
constexpr float kMovingSpeed = 0.05f;  // m/s below which the body counts as standing for footsteps
}  // namespace

void ThirdPersonCharacter::Start() {
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Animator = GetComponent<Animator>();
    m_Capsule = GetComponent<CapsuleCollider>();
    m_AudioSource = GetComponent<AudioSource>();
    if (CapsuleCollider* capsule = m_Capsule.Get()) {
        // The standing size is saved here because crouching changes the collider itself; standing
        // up and the headroom test both rely on these two values.
        m_CapsuleHeight = capsule->height();
        m_CapsuleCenter = capsule->center();
    } else {
        Log::Error("ThirdPersonCharacter on '" + gameObject().name + "' has no CapsuleCollider; crouching is off");
    }
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    else Log::Error("ThirdPersonCharacter on '" + gameObject().name + "' has no Rigidbody; it cannot move");
    if (!m_Animator) Log::Error("ThirdPersonCharacter on '" + gameObject().name + "' has no Animator");
    // Jumping and rising overwrite m_GroundCheckDistance, so the configured length is kept here
    // for the fall to go back to.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

Vector3 ThirdPersonCharacter::ToLocalOnGround(Vector3 move) {
    move = locomotion::ToLocalMove(transform(), move);
    CheckGroundStatus();
    return math::ProjectOnPlane(move, m_GroundNormal);
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump, bool dash) {
    move = ToLocalOnGround(move);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();

    if (dash && stamina > 0) {
        m_MoveSpeedMultiplier = kDashMoveMultiplier;
        m_AnimSpeedMultiplier = kDashAnimMultiplier;
    } else {
        m_MoveSpeedMultiplier = kWalkMoveMultiplier;
        m_AnimSpeedMultiplier = 1;
    }

    if (m_IsGrounded) HandleGroundedMovement(crouch, jump);
    else HandleAirborneMovement();

    // One headroom cast serves both checks of this step: nothing between them
    // moves what it could hit (the capsule's own resize happens around the
    // cast's start, which it never reports).
    headroomKnown = false;
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    Stamina(dash);
    UpdateAnimator(move);
}

void ThirdPersonCharacter::MoveAimed(Vector3 move) {
    move = ToLocalOnGround(move);
    UpdateAnimatorAimed(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    m_IsGrounded =
        locomotion::CheckGround(transform().position(), m_GroundCheckDistance, m_Animator.Get(), m_GroundNormal);
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
    locomotion::ApplyExtraTurn(transform(), m_TurnAmount, m_ForwardAmount, m_StationaryTurnSpeed, m_MovingTurnSpeed,
                               Time().deltaTime);
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    if (!locomotion::TryJump(m_Animator.Get(), m_Rigidbody.Get(), crouch, jump, m_JumpPower)) return;
    m_IsGrounded = false;
    m_GroundCheckDistance = kJumpGroundCheckDistance;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    locomotion::AddExtraGravity(*rb, m_GravityMultiplier);
    // A body at rest reads no vertical speed: only a positive one counts as rising.
    m_GroundCheckDistance = rb->velocity().y > 0 ? kRisingGroundCheckDistance : m_OrigGroundCheckDistance;
}

bool ThirdPersonCharacter::HeadroomBlocked() {
    if (headroomKnown) return headroomBlocked;
    headroomKnown = true;
    headroomBlocked = false;
    const CapsuleCollider* capsule = m_Capsule.Get();
    const Rigidbody* rb = m_Rigidbody.Get();
    if (!capsule || !rb) return false;
    headroomBlocked = locomotion::HeadroomCast(*capsule, rb->position(), m_CapsuleHeight);
    return headroomBlocked;
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule || locomotion::CrouchWhenAsked(*capsule, m_IsGrounded, crouch, m_Crouching)) return;
    if (HeadroomBlocked()) {
        m_Crouching = true;
        return;
    }
    capsule->SetHeight(m_CapsuleHeight);
    capsule->SetCenter(m_CapsuleCenter);
    m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadroomBlocked()) m_Crouching = true;
}

// Runs in three phases: dashing drains, a rest follows depletion, then stamina refills at the same
// rate it drained. With the default factor of 0.125 per second, 8 seconds of dashing cost 1 point
// and 8 seconds of refilling return it.
void ThirdPersonCharacter::Stamina(bool dash) {
    float now = Time().time;
    float dt = Time().deltaTime;
    if (dash) {
        if (stamina <= 0) {
            // Holding dash on an empty budget keeps moving this time forward, so the rest is
            // counted from the moment dash is released.
            lastStaminaDepleteTime = now;
            doPlayStaminaSFX = true;
            return;
        }
        stamina -= dt * staminaChangeFactor;
        if (stamina < 0) {
            stamina = 0;
            lastStaminaDepleteTime = now;
            doPlayStaminaSFX = true;
        }
    } else if (stamina >= 100) {
        // Nothing changed, so the HUD update at the end is skipped as well.
        return;
    } else if (now <= lastStaminaDepleteTime + kRestAfterDepletion) {
        if (Animator* animator = m_Animator.Get()) animator->SetBool("Tired", true);
        // Depletion arms this flag and the first resting step clears it, so the sound plays once
        // per depletion and not on each step of the rest.
        if (doPlayStaminaSFX) {
            doPlayStaminaSFX = false;
            if (AudioSource* source = m_AudioSource.Get(); source && !m_StaminaLowSound.empty())
                source->PlayOneShot(m_StaminaLowSound);
        }
    } else {
        staminaRefilling = true;
        stamina += dt * staminaChangeFactor;
        if (Animator* animator = m_Animator.Get()) animator->SetBool("Tired", false);
        // Reaching 100 exactly also ends the refill, or the flag would stay up for good.
        if (stamina >= 100) {
            stamina = 100;
            staminaRefilling = false;
        }
    }
    if (UIManager* ui = UIManager::Instance()) ui->UpdateStamina(stamina);
}

void ThirdPersonCharacter::UpdateAnimator(const Vector3& move) {
    Animator* animator = m_Animator.Get();
    if (!animator) return;
    float dt = Time().deltaTime;
    animator->SetFloat("Forward", m_ForwardAmount, kForwardDampTime, dt);
    // The legs' blend only (root motion reads Forward): past Run into Sprint while dashing.
    animator->SetFloat("Gait", m_ForwardAmount * m_AnimSpeedMultiplier, kForwardDampTime, dt);
    animator->SetFloat("Turn", m_TurnAmount, kTurnDampTime, dt * kHalf);
    animator->SetBool("Crouch", m_Crouching);
    locomotion::SetGroundParameters(*animator, m_IsGrounded, m_Rigidbody.Get());
    animator->SetBool("Aiming", false);
    // Walking off (forward or to the right) ends the fighting stance and any hit reaction.
    if (move.x > 0 || move.z > 0) {
        animator->SetBool("Fight", false);
        animator->SetBool("Tired", false);
        animator->SetTrigger("CancelReaction");
    }
    if (!m_IsGrounded) animator->SetBool("Tired", false);
    if (m_IsGrounded) locomotion::SetJumpLeg(*animator, m_RunCycleLegOffset, m_ForwardAmount);
    if (!m_Crouching) ProgressStepCycle(math::Length(move));
    animator->speed = locomotion::PlaybackSpeed(m_IsGrounded, move, m_AnimSpeedMultiplier);
}

void ThirdPersonCharacter::UpdateAnimatorAimed(const Vector3& move) {
    Animator* animator = m_Animator.Get();
    if (!animator) return;
    animator->SetFloat("Input X", move.x);
    animator->SetFloat("Input Y", move.z);
    animator->SetFloat("Forward", 0);
    animator->SetFloat("Gait", 0);
    animator->SetFloat("Turn", 0);
    locomotion::SetGroundParameters(*animator, m_IsGrounded, m_Rigidbody.Get());
    animator->SetBool("Aiming", true);
    animator->speed = locomotion::PlaybackSpeed(m_IsGrounded, move, m_AimAnimSpeedMultiplier);
}

void ThirdPersonCharacter::ProgressStepCycle(float speed) {
    const Rigidbody* rb = m_Rigidbody.Get();
    // Tests the body's real speed and not the input, so pushing against a wall makes no footsteps.
    if (!rb || math::Length(rb->velocity()) < kMovingSpeed) return;
    // With a full move the cycle gains 1.1 or less only through the animation multiplier: walking
    // adds 1 per second, a step about every 0.4 s, and dashing adds 1.4, a step about every 0.29
    // s.
    m_StepCycle += Time().fixedDeltaTime * speed * m_AnimSpeedMultiplier;
    if (m_StepCycle <= m_NextStep) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    // The threshold has already moved on, so switching the sound back on does not release a step
    // held over from the silence.
    if (footsSoundActive) PlayFootStepAudio();
}

void ThirdPersonCharacter::PlayFootStepAudio() {
    AudioSource* source = m_AudioSource.Get();
    if (!m_IsGrounded || !source || m_FootstepSounds.empty()) return;
    // A single clip leaves nothing to draw from 1 upwards, so it is played directly.
    if (m_FootstepSounds.size() == 1) {
        source->PlayOneShot(m_FootstepSounds[0]);
        return;
    }
    // Entry 0 holds the clip played last, so the draw from 1..last never repeats it.
    int n = world().random.Range(1, static_cast<int>(m_FootstepSounds.size()));
    source->PlayOneShot(m_FootstepSounds[static_cast<size_t>(n)]);
    std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

// A push does not outlast the character's control (death, a vehicle) or a teleport.
void ThirdPersonCharacter::OnDisable() { knockBack.Clear(); }

void ThirdPersonCharacter::Push(const Vector3& impulse) {
    locomotion::Push(m_Rigidbody.Get(), knockBack, m_IsGrounded, impulse);
}

void ThirdPersonCharacter::OnRootMotion() {
    Animator* animator = m_Animator.Get();
    Rigidbody* rb = m_Rigidbody.Get();
    float dt = Time().deltaTime;
    if (!locomotion::RootMotionApplies(animator, rb, m_IsGrounded, dt, knockBack)) return;
    Vector3 delta = animator->deltaPosition;
    if (m_Aiming) {
        AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        const AnimatorGraph* graph = animator->Graph();
        int index = graph ? graph->FindState(0, state.name) : -1;
        if (index >= 0) {
            float rootSpeed = graph->layers[0].states[static_cast<size_t>(index)].rootSpeed;
            float sideways = rootSpeed * state.speed * animator->GetFloat("Input X") * dt * animator->speed;
            delta += transform().right() * sideways;
        }
    }
    locomotion::DriveByRootMotion(*rb, delta, m_Aiming ? m_AimMoveSpeedMultiplier : m_MoveSpeedMultiplier, dt,
                                  knockBack);
}

void ThirdPersonCharacter::Teleport(const Transform& teleportedTransforms) {
    knockBack.Clear();
    Quaternion rotation = teleportedTransforms.rotation();
    transform().SetPositionAndRotation(teleportedTransforms.position(), rotation);
    GameStateManager* gsm = GameStateManager::Instance();
    if (GameObject* rig = gsm ? gsm->cameraRig.Get() : nullptr)
        if (FreeLookRig* cam = rig->GetComponentInChildren<FreeLookRig>(true)) cam->SnapToRotation(rotation);
}

void ThirdPersonCharacter::PlayPickupSound() {
    if (AudioSource* source = m_AudioSource.Get(); source && !m_PickSounds.empty())
        source->PlayOneShot(m_PickSounds[0]);
}

void ThirdPersonCharacter::OnTriggerEnter(Collider& other) {
    const GameObject& picked = other.gameObject();
    GameStateManager* gsm = GameStateManager::Instance();
    if (picked.CompareTag("Cash")) {
        PlayPickupSound();
        if (gsm) gsm->AddCoins(100);
    } else if (picked.CompareTag("Costume")) {
        if (gsm) gsm->wantedStars = 0;
        if (auto* costume = GetComponentInChildren<ThirdPersonCustomization>()) costume->ChangeCostume();
        PlayPickupSound();
    } else if (picked.CompareTag("Medkit")) {
        if (ThirdPersonHealth* health = GetComponent<ThirdPersonHealth>()) health->GainHealth();
        PlayPickupSound();
    } else if (picked.CompareTag("Star")) {
        if (gsm) gsm->wantedStars = 0;
        PlayPickupSound();
    } else if (picked.CompareTag("Bullets")) {
        PlayPickupSound();
    } else {
        Log::Info("Collided with unknown object");
    }
}

}  // namespace game
