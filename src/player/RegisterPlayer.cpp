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
#include "core/MainMenuManager.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CamRecoil.h"
#include "player/CrosshairController.h"
#include "player/ExplosionFlash.h"
#include "player/Grenade.h"
#include "player/AIDriver.h"
#include "player/DriveVehicle.h"
#include "player/ThirdPersonAIDrive.h"
#include "player/ThirdPersonActions.h"
#include "player/ThirdPersonCustomization.h"
#include "platform/graphics/FigureLook.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"
#include "player/WeaponSelection.h"
#include "player/WeaponSelectionGameplay.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonUserControl.h"

namespace game {

using namespace engine;

void RegisterPlayerComponents(TypeRegistry& registry) {
    registry.Register<ThirdPersonActions>("ThirdPersonActions")
        .Field("cellPhone", &ThirdPersonActions::cellPhone)
        .Field("inCall", &ThirdPersonActions::inCall)
        .Operation("StartPhoneCall", &ThirdPersonActions::StartPhoneCall)
        .Operation("EndPhoneCall", &ThirdPersonActions::EndPhoneCall);
    registry.Register<ThirdPersonCustomization>("ThirdPersonCustomization")
        .Field("playerSkinnedMesh", &ThirdPersonCustomization::playerSkinnedMesh)
        .Field("costumes", &ThirdPersonCustomization::costumes)
        .Field("currentCostumeIndex", &ThirdPersonCustomization::currentCostumeIndex)
        .Operation("ChangeCostume", &ThirdPersonCustomization::ChangeCostume);
    registry.Register<ThirdPersonAIDrive>("ThirdPersonAIDrive")
        .Field("OnReachingHandle", &ThirdPersonAIDrive::OnReachingHandle)
        .Call<GameObject*>("GetToHandle", [](ThirdPersonAIDrive& self, GameObject* handle) {
            self.GetToHandle(handle ? &handle->transform() : nullptr);
        });
    registry.Struct<CharacterComponents>("CharacterComponents")
        .Field("rigidbody", &CharacterComponents::rigidbody)
        .Field("collider", &CharacterComponents::collider)
        .Field("navMeshObstacle", &CharacterComponents::navMeshObstacle)
        .Field("myThirdPersonCharacter", &CharacterComponents::myThirdPersonCharacter)
        .Field("myThirdPersonUserControl", &CharacterComponents::myThirdPersonUserControl)
        .Field("myThirdPersonCombat", &CharacterComponents::myThirdPersonCombat)
        .Field("myThirdPersonHealth", &CharacterComponents::myThirdPersonHealth)
        .Field("myAIThirdPersonCharacter", &CharacterComponents::myAIThirdPersonCharacter);
    registry.Register<DriveVehicle>("DriveVehicle")
        .Field("characterComponents", &DriveVehicle::characterComponents)
        .Field("playerCarStatus", &DriveVehicle::playerCarStatus)
        .Field("playerBikeStatus", &DriveVehicle::playerBikeStatus)
        .Field("gettingOnCar", &DriveVehicle::gettingOnCar)
        .Field("gettingOnBike", &DriveVehicle::gettingOnBike)
        .Field("carComponents", &DriveVehicle::carComponents)
        .Field("bikeComponents", &DriveVehicle::bikeComponents)
        .Field("m_AIVehicle", &DriveVehicle::m_AIVehicle)
        .Field("handleTrigger", &DriveVehicle::handleTrigger)
        .Field("door", &DriveVehicle::door)
        .Field("sitPoint", &DriveVehicle::sitPoint)
        .Field("gotIntoCar", &DriveVehicle::gotIntoCar)
        .Operation("GetIntoCarByAIAssist", &DriveVehicle::GetIntoCarByAIAssist)
        .Operation<bool>("ComponentsStatus", &DriveVehicle::ComponentsStatus)
        .Operation("UpdateCarHealth", &DriveVehicle::UpdateCarHealth)
        .Operation("RepairCar", &DriveVehicle::RepairCar)
        .Operation("TeleportOutOfCar", &DriveVehicle::TeleportOutOfCar);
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

    registry.Register<ThirdPersonCombat>("ThirdPersonCombat")
        .Field("hitSounds", &ThirdPersonCombat::hitSounds)
        .Field("hitMetalSounds", &ThirdPersonCombat::hitMetalSounds)
        .Field("noOfClicks", &ThirdPersonCombat::noOfClicks)
        .Field("isPunching", &ThirdPersonCombat::isPunching)
        .Field("isKicking", &ThirdPersonCombat::isKicking)
        .Field("isKicking2", &ThirdPersonCombat::isKicking2)
        .Field("shift", &ThirdPersonCombat::shift)
        .Field("enemy", &ThirdPersonCombat::enemy)
        .Field("captureInput", &ThirdPersonCombat::captureInput)
        .Field("isHitting", &ThirdPersonCombat::isHitting)
        .Operation("DetectEnemy", &ThirdPersonCombat::DetectEnemy)
        .Operation("RotateToFaceEnemy", &ThirdPersonCombat::RotateToFaceEnemy)
        .Operation("CreatePanic", &ThirdPersonCombat::CreatePanic);

    registry.Register<Weapon>("Weapon")
        .Field("wepIndex", &Weapon::wepIndex)
        .Field("isProjectileWeapon", &Weapon::isProjectileWeapon)
        .Field("weaponBody", &Weapon::weaponBody)
        .Field("aimTransform", &Weapon::aimTransform)
        .Field("muzzleTransform", &Weapon::muzzleTransform)
        .Field("animatorLayerIndex", &Weapon::animatorLayerIndex)
        .Field("infiniteAmmo", &Weapon::infiniteAmmo)
        .Field("totalAmmo", &Weapon::totalAmmo)
        .Field("ammoPerClip", &Weapon::ammoPerClip)
        .Field("currentAmmo", &Weapon::currentAmmo)
        .Field("fireRate", &Weapon::fireRate)
        .Field("damage", &Weapon::damage)
        .Field("muzzleFlashVFX", &Weapon::muzzleFlashVFX)
        .Field("shootVFX", &Weapon::shootVFX)
        .Field("shootSFX", &Weapon::shootSFX)
        .Field("shellEjection", &Weapon::shellEjection)
        .Field("projectile", &Weapon::projectile)
        .Field("dummyProjectile", &Weapon::dummyProjectile)
        .Field("shoot", &Weapon::shoot)
        .Field("characterStateController", &Weapon::characterStateController)
        .Field("thirdPersonWeaponsController", &Weapon::thirdPersonWeaponsController)
        .Field("timeToFire", &Weapon::timeToFire)
        .Field("isShooting", &Weapon::isShooting)
        .Field("bulletRange", &Weapon::bulletRange)
        .Field("animator", &Weapon::animator)
        .Field("prefAmmo", &Weapon::prefAmmo)
        .Field("impactVFX", &Weapon::impactVFX)
        .Field("bloodVFX", &Weapon::bloodVFX)
        .Field("reloadSFX", &Weapon::reloadSFX)
        .Field("muzzleFlashSeconds", &Weapon::muzzleFlashSeconds)
        .Operation("ShootAuto", &Weapon::ShootAuto)
        .Operation("Reload", &Weapon::Reload)
        .Operation("CancelReload", &Weapon::CancelReload)
        .Operation<bool>("InfiniteAmmo", &Weapon::InfiniteAmmo)
        .Operation<int>("AddAmmo", &Weapon::AddAmmo)
        .Operation("UpdateAmmo", &Weapon::UpdateAmmo)
        .Operation("UpdateAmmoAfterBuying", &Weapon::UpdateAmmoAfterBuying)
        .Operation<bool>("ShowHideWeaponBody", &Weapon::ShowHideWeaponBody);

    registry.Register<ThirdPersonWeaponsController>("ThirdPersonWeaponsController")
        .Field("weapons", &ThirdPersonWeaponsController::weapons)
        .Field("grenade", &ThirdPersonWeaponsController::grenade)
        .Field("grenadeThrowPoint", &ThirdPersonWeaponsController::grenadeThrowPoint)
        .Field("currentWeapon", &ThirdPersonWeaponsController::currentWeapon)
        .Field("currentWeaponIndex", &ThirdPersonWeaponsController::currentWeaponIndex)
        .Field("thirdPersonStateController", &ThirdPersonWeaponsController::thirdPersonStateController)
        .Field("thirdPersonUserControl", &ThirdPersonWeaponsController::thirdPersonUserControl)
        .Field("onFists", &ThirdPersonWeaponsController::onFists)
        .Field("hand", &ThirdPersonWeaponsController::hand)
        .Operation("Fist", &ThirdPersonWeaponsController::Fist)
        .Operation<int>("SelectWeapon", &ThirdPersonWeaponsController::SelectWeapon)
        .Operation("PlayerDied", &ThirdPersonWeaponsController::PlayerDied)
        .Operation("UpdateAmmoAfterBuying", &ThirdPersonWeaponsController::UpdateAmmoAfterBuying)
        .Operation("ThrowGrenade", &ThirdPersonWeaponsController::ThrowGrenade)
        // The current firearm's reload, for the HUD's reload control.
        .Call("Reload", [](ThirdPersonWeaponsController& self) {
            if (Weapon* weapon = self.HeldWeapon()) weapon->Reload();
        });

    registry.Register<Grenade>("Grenade")
        .Field("explosionSFX", &Grenade::explosionSFX)
        .Field("explodeTime", &Grenade::explodeTime)
        .Field("startTime", &Grenade::startTime)
        .Field("exploded", &Grenade::exploded);

    registry.Register<CamRecoil>("CamRecoil")
        .Field("rotationSpeed", &CamRecoil::rotationSpeed)
        .Field("returnSpeed", &CamRecoil::returnSpeed)
        .Field("recoilRotation", &CamRecoil::recoilRotation)
        .Field("currentRotation", &CamRecoil::currentRotation)
        .Field("Rot", &CamRecoil::Rot)
        .Operation("Fire", &CamRecoil::Fire)
        .Operation<float>("Shake", &CamRecoil::Shake);

    registry.Register<CrosshairController>("CrosshairController")
        .Field("crosshairParent", &CrosshairController::crosshairParent)
        .Field("spreadSpeed", &CrosshairController::spreadSpeed)
        .Field("spread", &CrosshairController::spread)
        .Field("maxSpread", &CrosshairController::maxSpread)
        .Field("fluctuate", &CrosshairController::fluctuate)
        .Field("movingFluctuateSpeed", &CrosshairController::movingFluctuateSpeed)
        .Field("shootingFluctuateSpeed", &CrosshairController::shootingFluctuateSpeed)
        .Field("movingFluctuateMagnitude", &CrosshairController::movingFluctuateMagnitude)
        .Field("shootingFluctuateMagnitude", &CrosshairController::shootingFluctuateMagnitude)
        .Field("crosshairDefaultColor", &CrosshairController::crosshairDefaultColor)
        .Field("crosshairDamageColor", &CrosshairController::crosshairDamageColor)
        .Field("crosshairImages", &CrosshairController::crosshairImages)
        .Field("centerImage", &CrosshairController::centerImage)
        .Field("doFluctuate", &CrosshairController::doFluctuate)
        .Field("defaultSizeDelta", &CrosshairController::defaultSizeDelta)
        .Operation("SpreadCrosshair", &CrosshairController::SpreadCrosshair)
        .Operation<bool>("ShowCrosshair", &CrosshairController::ShowCrosshair)
        .Operation("FlashHitMarker", &CrosshairController::FlashHitMarker);

    registry.Register<ExplosionFlash>("ExplosionFlash")
        .Field("seconds", &ExplosionFlash::seconds)
        .Field("startRadius", &ExplosionFlash::startRadius)
        .Field("maxRadius", &ExplosionFlash::maxRadius)
        .Field("lightBoost", &ExplosionFlash::lightBoost)
        .Field("lightRange", &ExplosionFlash::lightRange)
        .Operation("Flash", &ExplosionFlash::Flash);

    registry.Struct<WeaponsSpecs>("WeaponsSpecs")
        .Field("weaponName", &WeaponsSpecs::weaponName)
        .Field("damage", &WeaponsSpecs::damage)
        .Field("fireRate", &WeaponsSpecs::fireRate)
        .Field("mag", &WeaponsSpecs::mag);
    registry.Struct<WeaponsAmmo>("WeaponsAmmo")
        .Field("ammoToAdd", &WeaponsAmmo::ammoToAdd)
        .Field("ammoPrice", &WeaponsAmmo::ammoPrice)
        .Field("currentAmmo", &WeaponsAmmo::currentAmmo);
    registry.Register<WeaponShop>("WeaponShop")
        .Field("specsPanel", &WeaponShop::specsPanel)
        .Field("bulletsIconInText", &WeaponShop::bulletsIconInText)
        .Field("firstWeaponBtn", &WeaponShop::firstWeaponBtn)
        .Field("weaponNameText", &WeaponShop::weaponNameText)
        .Field("damage", &WeaponShop::damage)
        .Field("fireRate", &WeaponShop::fireRate)
        .Field("mag", &WeaponShop::mag)
        .Field("currentAmmo", &WeaponShop::currentAmmo)
        .Field("ammoToAdd", &WeaponShop::ammoToAdd)
        .Field("ammoPrice", &WeaponShop::ammoPrice)
        .Field("weaponParent", &WeaponShop::weaponParent)
        .Field("weapons", &WeaponShop::weapons)
        .Field("weaponsSpecs", &WeaponShop::weaponsSpecs)
        .Field("weaponsAmmo", &WeaponShop::weaponsAmmo)
        .Field("currentIndex", &WeaponShop::currentIndex)
        .Operation<int>("SelectWeapon", &WeaponShop::SelectWeapon)
        .Operation("BuyAmmo", &WeaponShop::BuyAmmo)
        .Operation<int>("UpdateCurrentAmmo", &WeaponShop::UpdateCurrentAmmo)
        .Operation("DisableAllWeapons", &WeaponShop::DisableAllWeapons);
    registry.Register<WeaponSelection>("WeaponSelection")
        .Base<WeaponShop>()
        .Field("mainMenuManager", &WeaponSelection::mainMenuManager);
    registry.Register<WeaponSelectionGameplay>("WeaponSelectionGameplay")
        .Base<WeaponShop>()
        .Field("miniMapCanvasGroup", &WeaponSelectionGameplay::miniMapCanvasGroup)
        .Field("touchControlsCanvasGroup", &WeaponSelectionGameplay::touchControlsCanvasGroup)
        .Field("mainCanvasCanvasGroup", &WeaponSelectionGameplay::mainCanvasCanvasGroup)
        .Field("ui_Camera", &WeaponSelectionGameplay::ui_Camera)
        .Field("noCashPanel", &WeaponSelectionGameplay::noCashPanel)
        .Field("coinsText", &WeaponSelectionGameplay::coinsText)
        .Field("bulletsIconInAmmoText", &WeaponSelectionGameplay::bulletsIconInAmmoText)
        .Field("heartIconInAmmoText", &WeaponSelectionGameplay::heartIconInAmmoText)
        .Field("wrenchIconInAmmoText", &WeaponSelectionGameplay::wrenchIconInAmmoText)
        .Operation<bool>("Activate", &WeaponSelectionGameplay::Activate);
}

}  // namespace game
