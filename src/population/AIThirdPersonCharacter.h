#pragma once
// The body of an AI person: its behaviour hands it a move each frame; it
// turns, checks the ground, jumps and crouches as asked and sets the AI
// animator graph's parameters, whose root motion moves the rigid body.
//
// Decisions:
// - The ground ray ignores trigger volumes (lane nodes, pickups).
// - One headroom sphere cast serves both the crouch and the low-headroom
//   rule of a frame: they ask the same question from the same place.
// - Extra airborne gravity is an acceleration, so it does not depend on mass.
// - A hit's push is carried on top of the root motion while grounded, so the
//   velocity set from the animation does not erase it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ExternalVelocity.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class AIThirdPersonCharacter : public engine::Component {
public:
    static constexpr float k_Half = 0.5f;

    // --- settings ---
    float m_MovingTurnSpeed = 360;     // degrees per second
    float m_StationaryTurnSpeed = 180;
    float m_JumpPower = 12;
    float m_GravityMultiplier = 2;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1;
    float m_AnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;  // m
    // --- state ---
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
    engine::Vector3 m_PositionOnGround{0, 0, 0};
    engine::ExternalVelocity knockBack;  // pushes the root motion carries

    void Start() override;
    void OnDisable() override;
    void OnRootMotion() override;

    // An impulse (N s) on the body that its root motion keeps for a moment instead of erasing.
    void Push(const engine::Vector3& impulse);

    // One frame of movement; `move` is in world space (longer than 1 is normalised).
    void Move(engine::Vector3 move, bool crouch, bool jump);

private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    void UpdateAnimator(const engine::Vector3& move);
    bool HeadroomBlocked();
    int headroomFrame = -1;  // the frame whose headroom test is cached
    bool headroomBlocked = false;
};

}  // namespace game
