#pragma once
// The steps of root-motion locomotion that the player's body and an AI
// person's body take alike: a ground ray, the extra turn on top of the
// animation's, the jump from the "Grounded" state, extra airborne gravity,
// the headroom cast, the animator parameters both graphs share, and turning
// the animation's position change into the rigid body's velocity while a
// push (knock-back) is carried on top.
//
// Decisions:
// - Free steps over a shared base class: each body keeps its own designer
//   fields (they are registered for scene files under the component's name)
//   and its own rules where the two differ (ground ray lengths after a jump
//   and while rising, headroom caching, damping, strafing), and hands the
//   steps the fields they read and write.
// - The ground ray and the headroom cast ignore trigger volumes: a pickup or
//   a lane node is neither ground nor ceiling.
// - Extra airborne gravity is an acceleration, so it does not depend on mass.
#include "platform/engine/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class ExternalVelocity;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::locomotion {

// A move as the body takes it: a non-finite one is dropped, one longer than 1
// is normalised, and the result is in the body's own frame.
engine::Vector3 ToLocalMove(const engine::Transform& body, engine::Vector3 move);

// The ground ray: from 0.1 m above `feet` straight down, `distance` m long.
// Returns whether it hit; stores the ground's normal (straight up on a miss)
// and, on a hit, the point when `groundPoint` is given. Root motion drives the
// body only while it is grounded.
bool CheckGround(const engine::Vector3& feet, float distance, engine::Animator* animator,
                 engine::Vector3& groundNormal, engine::Vector3* groundPoint = nullptr);

// Turns the body about its vertical axis by `turnAmount` (radians) at a rate
// blended from `stationaryTurnSpeed` to `movingTurnSpeed` (degrees per second) by `forwardAmount`.
void ApplyExtraTurn(engine::Transform& body, float turnAmount, float forwardAmount, float stationaryTurnSpeed,
                    float movingTurnSpeed, float dt);

// Jumps when asked, not crouching, and the base layer is in "Grounded": the
// vertical speed becomes `jumpPower` and root motion goes off. Returns whether it jumped.
bool TryJump(engine::Animator* animator, engine::Rigidbody* rb, bool crouch, bool jump, float jumpPower);

// Gravity × (`gravityMultiplier` − 1) on top of the world's while airborne.
void AddExtraGravity(engine::Rigidbody& rb, float gravityMultiplier);

// Grounded with crouch asked for: halves the capsule unless already crouched.
// Returns whether the step crouched this way (otherwise the headroom decides).
bool CrouchWhenAsked(engine::CapsuleCollider& capsule, bool grounded, bool crouch, bool& crouching);

// Whether a sphere of half the capsule's radius, cast straight up from `feet`
// raised by that radius over `standingHeight` less it, hits anything.
bool HeadroomCast(const engine::CapsuleCollider& capsule, const engine::Vector3& feet, float standingHeight);

// "OnGround" and, while airborne, "Jump" = the vertical speed.
void SetGroundParameters(engine::Animator& animator, bool grounded, const engine::Rigidbody* rb);

// "JumpLeg": ±`forwardAmount`, + while the base layer's run cycle (shifted by
// `runCycleLegOffset`) is in its first half.
void SetJumpLeg(engine::Animator& animator, float runCycleLegOffset, float forwardAmount);

// The animation's playback speed: `moving` while grounded with a move, else 1.
float PlaybackSpeed(bool grounded, const engine::Vector3& move, float moving);

// An impulse (N s) on the body; on the ground it is also kept in `knockBack`
// so that the root motion, which sets the velocity every step, carries it.
void Push(engine::Rigidbody* rb, engine::ExternalVelocity& knockBack, bool grounded, const engine::Vector3& impulse);

// Whether this animation step's root motion moves the body: grounded, with an
// animator, a rigid body and a positive step. Airborne, the pushes are dropped:
// the body's own velocity carries them.
bool RootMotionApplies(const engine::Animator* animator, const engine::Rigidbody* rb, bool grounded, float dt,
                       engine::ExternalVelocity& knockBack);

// The horizontal velocity from the animation's position change `delta` ×
// `multiplier` over `dt`, plus the carried push; the vertical speed is kept.
void DriveByRootMotion(engine::Rigidbody& rb, const engine::Vector3& delta, float multiplier, float dt,
                       engine::ExternalVelocity& knockBack);

}  // namespace game::locomotion
