#include "player/RegisterPlayer.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/packages/aimsolver/AimSolver.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "player/AIDriver.h"
#include "player/PlayerHealth.h"
#include "platform/engine/RegisteredCall.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonUserControl.h"

namespace game {

using namespace engine;

void RegisterPlayerComponents(TypeRegistry& registry) {
    registry.Register<AIDriver>("AIDriver")
        .Field("isPoliceCar", &AIDriver::isPoliceCar)
        .Field("male", &AIDriver::male)
        .Field("female", &AIDriver::female);

    registry.Register<ThirdPersonCharacter>("ThirdPersonCharacter")
        .Field("m_MovingTurnSpeed", &ThirdPersonCharacter::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &ThirdPersonCharacter::m_StationaryTurnSpeed)
        .Field("m_JumpPower", &ThirdPersonCharacter::m_JumpPower)
        .Field("m_GravityMultiplier", &ThirdPersonCharacter::m_GravityMultiplier)
        .Field("m_RunCycleLegOffset", &ThirdPersonCharacter::m_RunCycleLegOffset)
        .Field("m_MoveSpeedMultiplier", &ThirdPersonCharacter::m_MoveSpeedMultiplier)
        .Field("m_AimMoveSpeedMultiplier", &ThirdPersonCharacter::m_AimMoveSpeedMultiplier)
        .Field("m_AnimSpeedMultiplier", &ThirdPersonCharacter::m_AnimSpeedMultiplier)
        .Field("m_AimAnimSpeedMultiplier", &ThirdPersonCharacter::m_AimAnimSpeedMultiplier)
        .Field("m_GroundCheckDistance", &ThirdPersonCharacter::m_GroundCheckDistance)
        .Field("stamina", &ThirdPersonCharacter::stamina)
        .Field("staminaChangeFactor", &ThirdPersonCharacter::staminaChangeFactor)
        .Field("m_Aiming", &ThirdPersonCharacter::m_Aiming)
        .Field("lastStaminaDepleteTime", &ThirdPersonCharacter::lastStaminaDepleteTime)
        .Field("staminaRefilling", &ThirdPersonCharacter::staminaRefilling)
        .Field("doPlayStaminaSFX", &ThirdPersonCharacter::doPlayStaminaSFX)
        .Field("m_IsGrounded", &ThirdPersonCharacter::m_IsGrounded)
        .Field("m_OrigGroundCheckDistance", &ThirdPersonCharacter::m_OrigGroundCheckDistance)
        .Field("m_TurnAmount", &ThirdPersonCharacter::m_TurnAmount)
        .Field("m_ForwardAmount", &ThirdPersonCharacter::m_ForwardAmount)
        .Field("m_GroundNormal", &ThirdPersonCharacter::m_GroundNormal)
        .Field("m_CapsuleHeight", &ThirdPersonCharacter::m_CapsuleHeight)
        .Field("m_CapsuleCenter", &ThirdPersonCharacter::m_CapsuleCenter)
        .Field("m_Crouching", &ThirdPersonCharacter::m_Crouching)
        .Field("m_StepInterval", &ThirdPersonCharacter::m_StepInterval)
        .Field("footsSoundActive", &ThirdPersonCharacter::footsSoundActive)
        .Field("m_FootstepSounds", &ThirdPersonCharacter::m_FootstepSounds)
        .Field("m_PickSounds", &ThirdPersonCharacter::m_PickSounds)
        .Field("m_StaminaLowSound", &ThirdPersonCharacter::m_StaminaLowSound)
        .Field("m_StepCycle", &ThirdPersonCharacter::m_StepCycle)
        .Field("m_NextStep", &ThirdPersonCharacter::m_NextStep)
        .Call<GameObject*>("Teleport",
                           [](ThirdPersonCharacter& self, GameObject* point) {
                               if (!point) {
                                   Log::Error("ThirdPersonCharacter.Teleport: no object to teleport to");
                                   return;
                               }
                               self.Teleport(point->transform());
                           })
        .Operation<bool>("Stamina", &ThirdPersonCharacter::Stamina);

    registry.Register<ThirdPersonUserControl>("ThirdPersonUserControl")
        .Field("m_Jump", &ThirdPersonUserControl::m_Jump)
        .Field("m_Aim", &ThirdPersonUserControl::m_Aim)
        .Field("m_SnipeToggle", &ThirdPersonUserControl::m_SnipeToggle)
        .Field("m_Move", &ThirdPersonUserControl::m_Move)
        .Operation<bool>("SniperToggle", &ThirdPersonUserControl::SniperToggle)
        .Operation("SniperModeToggle", &ThirdPersonUserControl::SniperModeToggle);

    registry.Register<ThirdPersonStateController>("ThirdPersonStateController")
        .Field("characterState", &ThirdPersonStateController::characterState)
        .Field("playerBody", &ThirdPersonStateController::playerBody)
        .Field("cameraLookAt", &ThirdPersonStateController::cameraLookAt)
        .Field("zoomSlerpSpeed", &ThirdPersonStateController::zoomSlerpSpeed)
        .Field("zoomLookAtPos", &ThirdPersonStateController::zoomLookAtPos)
        .Field("doEquip", &ThirdPersonStateController::doEquip)
        .Field("equiped", &ThirdPersonStateController::equiped)
        .Field("doSlerp", &ThirdPersonStateController::doSlerp)
        .Field("doAim", &ThirdPersonStateController::doAim)
        .Field("aimed", &ThirdPersonStateController::aimed)
        .Field("doThrow", &ThirdPersonStateController::doThrow)
        .Field("throwStartTime", &ThirdPersonStateController::throwStartTime)
        .Field("defaultLookAtPosition", &ThirdPersonStateController::defaultLookAtPosition)
        .Operation<bool>("Equip", &ThirdPersonStateController::Equip)
        .Operation<bool>("Aim", &ThirdPersonStateController::Aim)
        .Operation("ThrowGrenade", &ThirdPersonStateController::ThrowGrenade)
        .Operation("Fire", &ThirdPersonStateController::Fire)
        .Operation("PlayerDied", &ThirdPersonStateController::PlayerDied)
        .Operation<bool>("PlayerBodyVisible", &ThirdPersonStateController::PlayerBodyVisible);

    registry.Register<ThirdPersonHealth>("ThirdPersonHealth")
        .Field("health", &ThirdPersonHealth::health)
        .Field("maxHealth", &ThirdPersonHealth::maxHealth)
        .Field("vestHealth", &ThirdPersonHealth::vestHealth)
        .Field("invincible", &ThirdPersonHealth::invincible)
        .Field("OnDeath", &ThirdPersonHealth::OnDeath)
        .Field("hasVest", &ThirdPersonHealth::hasVest)
        .Field("isDead", &ThirdPersonHealth::isDead)
        .Field("reactingToHit", &ThirdPersonHealth::reactingToHit)
        // Event lists carry one argument: damage by name plays reaction 0.
        .Call<int>("TakeDamage", [](ThirdPersonHealth& self, int damage) { self.TakeDamage(damage, 0); })
        .Operation("GainHealth", &ThirdPersonHealth::GainHealth)
        .Operation("GetVest", &ThirdPersonHealth::GetVest)
        .Operation("Revive", &ThirdPersonHealth::Revive)
        .Operation<bool>("SimulateDeath", &ThirdPersonHealth::SimulateDeath)
        .Operation<int>("React", &ThirdPersonHealth::React)
        .Operation<bool>("MakeInvincible", &ThirdPersonHealth::MakeInvincible)
        .Operation("BloodVFX", &ThirdPersonHealth::BloodVFX);

    registry.Register<PlayerHealth>("PlayerHealth")
        .Field("health", &PlayerHealth::health)
        .Field("screenDamageOverlay", &PlayerHealth::screenDamageOverlay)
        .Field("invincible", &PlayerHealth::invincible)
        .Operation<int>("TakeDamage", &PlayerHealth::TakeDamage)
        .Operation("Death", &PlayerHealth::Death);
}

}  // namespace game
