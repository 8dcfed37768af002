#include "population/RegisterPopulation.h"

#include "platform/animation/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "population/AICharacterCombat.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"
#include "population/AIContoller.h"
#include "population/AIThirdPersonCharacter.h"
#include "population/AIThirdPersonCombat.h"
#include "population/AIThirdPersonReposition.h"
#include "population/BulletAI.h"
#include "population/CreateAI.h"
#include "population/DestroyWhenFar.h"
#include "population/EnemyAnimState.h"
#include "population/EnemyHealth.h"
#include "population/GangHangout.h"
#include "population/PoliceCar.h"
#include "population/PoliceWeapon.h"
#include "population/Reaction.h"
#include "population/RunToPoint.h"

namespace game {

using namespace engine;

void RegisterPopulationComponents(TypeRegistry& registry) {
    registry.Register<AIContoller>("AIContoller")
        .Field("showStatus", &AIContoller::showStatus)
        .Field("maxVehicles", &AIContoller::maxVehicles)
        .Field("maxHumans", &AIContoller::maxHumans)
        .Field("vehicleCamera", &AIContoller::vehicleCamera)
        .Field("cameraRig", &AIContoller::cameraRig)
        .Field("vehiclesTemplates", &AIContoller::vehiclesTemplates)
        .Field("humansTemplates", &AIContoller::humansTemplates)
        .Field("police", &AIContoller::police)
        .Field("policeCar", &AIContoller::policeCar)
        .Field("currentVehicles", &AIContoller::currentVehicles)
        .Field("currentHumans", &AIContoller::currentHumans)
        .Field("player", &AIContoller::player)
        .Field("frameCount", &AIContoller::frameCount)
        .Field("dt", &AIContoller::dt)
        .Field("fps", &AIContoller::fps)
        .Field("updateRate", &AIContoller::updateRate)
        .Field("createAI", &AIContoller::createAI);

    registry.Register<CreateAI>("CreateAI")
        .Field("nodeMask", &CreateAI::nodeMask)
        .Field("InstantiateTime", &CreateAI::InstantiateTime)
        .Field("vehicleTimer", &CreateAI::vehicleTimer)
        .Field("humanTimer", &CreateAI::humanTimer)
        .Field("createVehicles", &CreateAI::createVehicles)
        .Field("createHumans", &CreateAI::createHumans)
        .Field("createPolice", &CreateAI::createPolice)
        .Field("cubes", &CreateAI::cubes)
        .Field("AICScript", &CreateAI::AICScript)
        .Field("AiVehicleCreated", &CreateAI::AiVehicleCreated)
        .Field("AIVehicle", &CreateAI::AIVehicle)
        .Field("offsetDistance", &CreateAI::offsetDistance)
        .Field("randomWay", &CreateAI::randomWay)
        .Field("minBoundsPoint", &CreateAI::minBoundsPoint)
        .Field("maxBoundsPoint", &CreateAI::maxBoundsPoint)
        .Field("boundsSize", &CreateAI::boundsSize)
        .Field("vehicleIndex", &CreateAI::vehicleIndex)
        .Field("humanIndex", &CreateAI::humanIndex)
        .Field("creatingPolice", &CreateAI::creatingPolice)
        .Field("policeOfficers", &CreateAI::policeOfficers)
        .Field("policeCars", &CreateAI::policeCars)
        .Operation("TickUpdate", &CreateAI::TickUpdate)
        .Operation("CreatePolice", &CreateAI::CreatePolice)
        .Call<std::string>("CeateAIHuman", [](CreateAI& self, std::string t) { self.CeateAIHuman(t); })
        .Call<std::string>("CreateAIPoliceCar",
                           [](CreateAI& self, std::string t) { self.CreateAIPoliceCar(t); })
        .Call<std::string>("CreateAIHumanPolice",
                           [](CreateAI& self, std::string t) { self.CreateAIHumanPolice(t); })
        .Operation<GameObject*>("AddPolice", &CreateAI::AddPolice)
        .Operation<GameObject*>("RemovePolice", &CreateAI::RemovePolice)
        .Operation<GameObject*>("RepositionHuman", &CreateAI::RepositionHuman)
        .Call("GetRandomTargetPoint", [](CreateAI& self) { self.GetRandomTargetPoint(); })
        .Operation<bool>("CanCreateVehicles", &CreateAI::CanCreateVehicles)
        .Operation<bool>("CanCreateHumans", &CreateAI::CanCreateHumans)
        .Operation<bool>("CanCreatePolice", &CreateAI::CanCreatePolice);

    registry.Register<DestroyWhenFar>("DestroyWhenFar")
        .Field("dist", &DestroyWhenFar::dist)
        .Field("clearDistance", &DestroyWhenFar::clearDistance)
        .Field("myRoot", &DestroyWhenFar::myRoot)
        .Field("myBody", &DestroyWhenFar::myBody)
        .Field("destroyCalled", &DestroyWhenFar::destroyCalled)
        .Field("human", &DestroyWhenFar::human)
        .Field("vehicle", &DestroyWhenFar::vehicle);

    registry.Register<AICharacterControl>("AICharacterControl")
        .Field("isIdle", &AICharacterControl::isIdle)
        .Field("isPolice", &AICharacterControl::isPolice)
        .Field("isGoon", &AICharacterControl::isGoon)
        .Field("isFriend", &AICharacterControl::isFriend)
        .Field("state", &AICharacterControl::state)
        .Field("giveUpDistance", &AICharacterControl::giveUpDistance)
        .Field("deathSoundClips", &AICharacterControl::deathSoundClips)
        .Field("taunts", &AICharacterControl::taunts)
        .Field("coward", &AICharacterControl::coward)
        .Field("target", &AICharacterControl::target)
        .Field("policeCar", &AICharacterControl::policeCar)
        .Field("OnFightStart", &AICharacterControl::OnFightStart)
        .Field("velocitySlowDownFactor", &AICharacterControl::velocitySlowDownFactor)
        .Field("doSetTarget", &AICharacterControl::doSetTarget)
        .Field("doNoteTime", &AICharacterControl::doNoteTime)
        .Field("lastRunStartTime", &AICharacterControl::lastRunStartTime)
        .Field("minBoundsPoint", &AICharacterControl::minBoundsPoint)
        .Field("maxBoundsPoint", &AICharacterControl::maxBoundsPoint)
        .Field("boundsSize", &AICharacterControl::boundsSize)
        .Field("didGaveUpChase", &AICharacterControl::didGaveUpChase)
        .Field("initialTarget", &AICharacterControl::initialTarget)
        .Field("animator", &AICharacterControl::animator)
        .Operation("MuckAbout", &AICharacterControl::MuckAbout)
        .Call<GameObject*>("SetTarget",
                           [](AICharacterControl& self, GameObject* t) {
                               self.SetTarget(t ? &t->transform() : nullptr);
                           })
        .Operation("RotateToFaceEnemy", &AICharacterControl::RotateToFaceEnemy)
        .Operation<int>("ChangeState", &AICharacterControl::ChangeState)
        .Operation<bool>("IsIdle", &AICharacterControl::IsIdle)
        .Operation<bool>("Terrified", &AICharacterControl::Terrified);

    registry.Register<AIThirdPersonCharacter>("AIThirdPersonCharacter")
        .Field("m_MovingTurnSpeed", &AIThirdPersonCharacter::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &AIThirdPersonCharacter::m_StationaryTurnSpeed)
        .Field("m_JumpPower", &AIThirdPersonCharacter::m_JumpPower)
        .Field("m_GravityMultiplier", &AIThirdPersonCharacter::m_GravityMultiplier)
        .Field("m_RunCycleLegOffset", &AIThirdPersonCharacter::m_RunCycleLegOffset)
        .Field("m_MoveSpeedMultiplier", &AIThirdPersonCharacter::m_MoveSpeedMultiplier)
        .Field("m_AnimSpeedMultiplier", &AIThirdPersonCharacter::m_AnimSpeedMultiplier)
        .Field("m_GroundCheckDistance", &AIThirdPersonCharacter::m_GroundCheckDistance)
        .Field("m_IsGrounded", &AIThirdPersonCharacter::m_IsGrounded)
        .Field("m_OrigGroundCheckDistance", &AIThirdPersonCharacter::m_OrigGroundCheckDistance)
        .Field("m_TurnAmount", &AIThirdPersonCharacter::m_TurnAmount)
        .Field("m_ForwardAmount", &AIThirdPersonCharacter::m_ForwardAmount)
        .Field("m_GroundNormal", &AIThirdPersonCharacter::m_GroundNormal)
        .Field("m_CapsuleHeight", &AIThirdPersonCharacter::m_CapsuleHeight)
        .Field("m_CapsuleCenter", &AIThirdPersonCharacter::m_CapsuleCenter)
        .Field("m_Crouching", &AIThirdPersonCharacter::m_Crouching)
        .Field("m_PositionOnGround", &AIThirdPersonCharacter::m_PositionOnGround);

    registry.Register<RunToPoint>("RunToPoint")
        .Field("destination", &RunToPoint::destination)
        .Field("agent", &RunToPoint::agent)
        .Field("velocitySlowDownFactor", &RunToPoint::velocitySlowDownFactor)
        .Call<GameObject*>("SetTarget", [](RunToPoint& self, GameObject* t) {
            self.SetTarget(t ? &t->transform() : nullptr);
        });

    registry.Register<AIThirdPersonReposition>("AIThirdPersonReposition")
        .Field("distance", &AIThirdPersonReposition::distance);

    registry.Register<AIThirdPersonCombat>("AIThirdPersonCombat")
        .Field("pistol", &AIThirdPersonCombat::pistol)
        .Field("noOfClicks", &AIThirdPersonCombat::noOfClicks)
        .Field("captureInput", &AIThirdPersonCombat::captureInput)
        .Field("lastHitTime", &AIThirdPersonCombat::lastHitTime)
        .Field("inputInterval", &AIThirdPersonCombat::inputInterval)
        .Field("canFight", &AIThirdPersonCombat::canFight)
        .Operation("Fight", &AIThirdPersonCombat::Fight);

    registry.Register<AICharacterCombat>("AICharacterCombat")
        .Field("_animator", &AICharacterCombat::_animator)
        .Field("canFight", &AICharacterCombat::canFight)
        .Field("clicks", &AICharacterCombat::clicks)
        .Field("isPunching", &AICharacterCombat::isPunching)
        .Field("isKicking", &AICharacterCombat::isKicking)
        .Field("isKicking2", &AICharacterCombat::isKicking2)
        .Field("lastHitTime", &AICharacterCombat::lastHitTime)
        .Field("inputInterval", &AICharacterCombat::inputInterval)
        .Field("isCombo1", &AICharacterCombat::isCombo1)
        .Operation("Fight", &AICharacterCombat::Fight);

    registry.Register<EnemyAnimState>("EnemyAnimState")
        .Field("enemyState", &EnemyAnimState::enemyState)
        .Operation("KnockOut", &EnemyAnimState::KnockOut);

    registry.Register<AICharacterHealth>("AICharacterHealth")
        .Field("health", &AICharacterHealth::health)
        .Field("invincible", &AICharacterHealth::invincible)
        .Field("overheadHealthbar", &AICharacterHealth::overheadHealthbar)
        .Field("spawnObj", &AICharacterHealth::spawnObj)
        .Field("hitSoundClips", &AICharacterHealth::hitSoundClips)
        .Field("deathSoundClips", &AICharacterHealth::deathSoundClips)
        .Field("OnDeath", &AICharacterHealth::OnDeath)
        .Field("isDead", &AICharacterHealth::isDead)
        .Field("reactingToHit", &AICharacterHealth::reactingToHit)
        .Field("hitPos", &AICharacterHealth::hitPos)
        // Event lists carry one argument: damage by name plays reaction 0.
        .Call<int>("TakeDamage", [](AICharacterHealth& self, int damage) { self.TakeDamage(damage, 0); })
        .Operation<int>("React", &AICharacterHealth::React)
        .Operation("BloodVFX", &AICharacterHealth::BloodVFX)
        .Operation<bool>("SimulateDeath", &AICharacterHealth::SimulateDeath)
        .Operation("Death", &AICharacterHealth::Death);

    registry.Register<Reaction>("Reaction").Operation<int>("React", &Reaction::React);
    registry.Register<EnemyHealth>("EnemyHealth");

    registry.Register<GangHangout>("GangHangout")
        .Field("sites", &GangHangout::sites)
        .Field("templates", &GangHangout::templates)
        .Field("membersPerSite", &GangHangout::membersPerSite)
        .Field("spawnDistance", &GangHangout::spawnDistance)
        .Field("refillDistance", &GangHangout::refillDistance)
        .Field("spread", &GangHangout::spread)
        .Operation("FillAll", &GangHangout::FillAll);

    registry.Register<PoliceCar>("PoliceCar")
        .Field("health", &PoliceCar::health)
        .Field("driver", &PoliceCar::driver)
        .Field("handleTrigger", &PoliceCar::handleTrigger)
        .Field("carDoor", &PoliceCar::carDoor)
        .Field("radio", &PoliceCar::radio)
        .Field("canTakeDamage", &PoliceCar::canTakeDamage)
        .Field("timeSinceSpawn", &PoliceCar::timeSinceSpawn)
        .Field("reached", &PoliceCar::reached)
        .Field("policeSpawned", &PoliceCar::policeSpawned)
        .Operation("PoliceRadio", &PoliceCar::PoliceRadio)
        .Operation<int>("TakeDamage", &PoliceCar::TakeDamage)
        .Operation("SetCanTakeDamage", &PoliceCar::SetCanTakeDamage)
        .Operation("Death", &PoliceCar::Death)
        .Operation("SpawnPolice", &PoliceCar::SpawnPolice);

    registry.Register<PoliceWeapon>("PoliceWeapon")
        .Field("muzzleTransform", &PoliceWeapon::muzzleTransform)
        .Field("damage", &PoliceWeapon::damage)
        .Field("muzzleFlashVFX", &PoliceWeapon::muzzleFlashVFX)
        .Field("shootVFX", &PoliceWeapon::shootVFX)
        .Field("shootSFX", &PoliceWeapon::shootSFX)
        .Field("bullet", &PoliceWeapon::bullet)
        .Field("shellEjection", &PoliceWeapon::shellEjection)
        .Field("shoot", &PoliceWeapon::shoot)
        .Operation("Shoot", &PoliceWeapon::Shoot);

    registry.Register<BulletAI>("BulletAI")
        .Field("Speed", &BulletAI::Speed)
        .Field("SpeedMax", &BulletAI::SpeedMax)
        .Field("SpeedMult", &BulletAI::SpeedMult)
        .Field("LifeTime", &BulletAI::LifeTime)
        .Field("explosionSFX", &BulletAI::explosionSFX)
        .Field("targetPoint", &BulletAI::targetPoint);
}

}  // namespace game
