#include "core/CoreComponents.h"

#include "core/GameStateManager.h"
#include "core/SceneStateManager.h"
#include "core/TransitionManager.h"
#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/Transform.h"

namespace game {

void RegisterCoreComponents(engine::TypeRegistry& registry) {
    Utils::RegisterFlags();
    WeaponUtils::RegisterFlags();

    using G = GameStateManager;
    registry.Register<GameStateManager>("GameStateManager")
        .Field("player", &G::player)
        .Field("cameraRig", &G::cameraRig)
        .Field("navigationMarkers", &G::navigationMarkers)
        .Field("bloodEffect", &G::bloodEffect)
        .Field("bloodEffectPlayer", &G::bloodEffectPlayer)
        .Field("playerGotCashEffect", &G::playerGotCashEffect)
        .Field("rpgExplosion", &G::rpgExplosion)
        .Field("playerTeleportPoints", &G::playerTeleportPoints)
        .Field("wantedStars", &G::wantedStars)
        .Field("noOfCarRepairKits", &G::noOfCarRepairKits)
        .Field("noOfVests", &G::noOfVests)
        .Field("noOfHealthKits", &G::noOfHealthKits)
        .Field("playerIsDead", &G::playerIsDead)
        .Field("weaponSelectionPanelClickCount", &G::weaponSelectionPanelClickCount)
        .Field("adstimer", &G::adstimer)
        .Field("isPauseGame", &G::isPauseGame)
        .Operation("UpdateKitsUI", &G::UpdateKitsUI)
        .Operation("CarRepairKit", &G::CarRepairKit)
        .Operation("HealthKit", &G::HealthKit)
        .Operation("Vest", &G::Vest)
        .Operation("GetHealthKits", &G::GetHealthKits)
        .Operation("GetCarRepairKits", &G::GetCarRepairKits)
        .Operation("AddCoins", &G::AddCoins)
        .Operation<int>("UpdateCoins", &G::UpdateCoins)
        .Operation("UpdateCoins", static_cast<void (G::*)()>(&G::UpdateCoins))
        .Operation("WantedLevel", &G::WantedLevel)
        .Operation("LeaveMeAlone", &G::LeaveMeAlone)
        .Operation("Spawn", &G::Spawn)
        .Operation("PlayerDied", &G::PlayerDied)
        .Operation("Respawn", &G::Respawn)
        .Operation("SelectWeapon", &G::SelectWeapon)
        .Operation("Pause", &G::Pause)
        .Operation("Resume", &G::Resume)
        .Operation("Shop", &G::Shop)
        .Operation("MainMenu", &G::MainMenu)
        .Operation("RestartScene", &G::RestartScene)
        .Operation("UnLoadScene", &G::UnLoadScene)
        .Operation("ShowInterstitialAd", &G::ShowInterstitialAd)
        .Operation("ShowIntersAds", &G::ShowIntersAdsWith);

    registry.Register<SceneStateManager>("SceneStateManager")
        .Operation("LoadScene", &SceneStateManager::LoadScene)
        .Operation("UnLoadScene", &SceneStateManager::UnLoadScene)
        .Operation("Restart", &SceneStateManager::Restart);

    registry.Register<TransitionManager>("TransitionManager")
        .Field("scene1", &TransitionManager::scene1)
        .Field("scene2", &TransitionManager::scene2)
        .Operation("LoadSceneOffroad", &TransitionManager::LoadSceneOffroad)
        .Operation("UnLoadSceneOffroad", &TransitionManager::UnLoadSceneOffroad)
        .Operation("LoadSceneCity", &TransitionManager::LoadSceneCity)
        .Operation("UnLoadSceneCity", &TransitionManager::UnLoadSceneCity);
}

}  // namespace game
