#pragma once
// The player's body on foot. The input component hands it a move vector every
// physics step; it turns the move into animator parameters whose root motion
// drives the rigid body (velocity set from the animation's position change),
// with a ground ray, jumping from the "Grounded" state only, crouching with a
// headroom sphere cast, extra gravity while airborne, footsteps, a stamina
// budget for dashing (7 s of rest after running out), strafing while aiming,
// teleporting and the pickups the player walks into.
//
// Decisions:
// - Extra airborne gravity is an acceleration, so the multiplier means the
//   same whatever the body's mass.
// - The ground ray ignores trigger volumes: a pickup under the feet is not ground.
// - The animator's root motion runs only along the body's forward. While
//   aiming, the graph's bool "Aiming" selects its strafe state, and that
//   state's root speed is also applied sideways by "Input X", so strafing
//   moves the body as the pose suggests.
// - "Only positive vertical speed is rising": a body at rest reads exactly 0,
//   and the short rising ray would otherwise never find the ground again.
// - Stamina that refills to exactly 100 also ends the refill.
// - A push (a hit's knock-back) is kept beside the root motion, which sets
//   the body's velocity every step and would erase it, and dies away there.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ExternalVelocity.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class ThirdPersonCharacter : public engine::Component {
public:
    static constexpr float kRestAfterDepletion = 7;  // seconds of game time before stamina refills

    // --- settings ---
    float m_MovingTurnSpeed = 360;
    float m_StationaryTurnSpeed = 180;
    float m_JumpPower = 12;
    float m_GravityMultiplier = 2;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1;
    float m_AimMoveSpeedMultiplier = 1;
    float m_AnimSpeedMultiplier = 1;
    float m_AimAnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;
    float stamina = 100;
    float staminaChangeFactor = 0.125f;
    // --- state ---
    bool m_Aiming = false;
    float lastStaminaDepleteTime = 0;
    bool staminaRefilling = false;
    bool doPlayStaminaSFX = false;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0;
    float m_TurnAmount = 0;
    float m_ForwardAmount = 0;
    engine::Vector3 m_GroundNormal{0, 1, 0};
    float m_CapsuleHeight = 0;
    engine::Vector3 m_CapsuleCenter{0, 0, 0};
    engine::Ref<engine::CapsuleCollider> m_Capsule;
    bool m_Crouching = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
    // --- settings: sound ---
    float m_StepInterval = 0.4f;  // step-cycle units between footsteps (a full stick adds 1 per second)
    bool footsSoundActive = true;
    std::vector<std::string> m_FootstepSounds;
    std::vector<std::string> m_PickSounds;
    std::string m_StaminaLowSound;
    // --- state: footsteps ---
    float m_StepCycle = 0;
    float m_NextStep = 0;
    // --- state: pushes the root motion carries (engine::ExternalVelocity) ---
    engine::ExternalVelocity knockBack;

    void Start() override;
    void OnDisable() override;
    void OnRootMotion() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One physics step of normal movement; `move` is in world space, length <= 1 after normalising.
    void Move(engine::Vector3 move, bool crouch, bool jump, bool dash);
    // One physics step of strafing while aiming: no turn, jump, crouch or stamina.
    void MoveAimed(engine::Vector3 move);
    // Places the player at the transform's position and rotation; the game's camera rig follows at once.
    void Teleport(const engine::Transform& teleportedTransforms);
    // An impulse (N s) on the body that the root motion does not erase: on the
    // ground it moves the player and dies away; in the air the body carries it.
    void Push(const engine::Vector3& impulse);
    // One step of the dash budget.
    void Stamina(bool dash);

private:
    engine::Vector3 ToLocalOnGround(engine::Vector3 move);
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    // Cast at most once per step (Move clears the answer).
    bool HeadroomBlocked();
    void UpdateAnimator(const engine::Vector3& move);
    void UpdateAnimatorAimed(const engine::Vector3& move);
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void PlayPickupSound();

    bool headroomKnown = false;
    bool headroomBlocked = false;
};

}  // namespace game
