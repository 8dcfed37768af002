#include "core/RegisterCore.h"

#include "core/ActiveSceneHandler.h"
#include "core/AudioManager.h"
#include "core/AudioSettings.h"
#include "core/GameStateManager.h"
#include "core/LoadSceneManager.h"
#include "core/MainMenuManager.h"
#include "core/Patch.h"
#include "core/Preloader.h"
#include "core/ResolutionScaler.h"
#include "core/Static_Batching.h"
#include "core/SceneStateManager.h"
#include "core/TransitionManager.h"
#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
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

    registry.Register<Preloader>("Preloader")
        .Field("privacyPolicyPanel", &Preloader::privacyPolicyPanel)
        .Field("loadingPanel", &Preloader::loadingPanel)
        .Operation("LoadScene", &Preloader::LoadScene)
        .Operation("PrivacyPolicyAccepted", &Preloader::PrivacyPolicyAccepted)
        .Operation("PrivacyPolicyLink", &Preloader::PrivacyPolicyLink);

    registry.Register<LoadSceneManager>("LoadSceneManager")
        .Field("filler_image", &LoadSceneManager::filler_image)
        .Field("progrees_text", &LoadSceneManager::progrees_text)
        .Field("nextSceneName", &LoadSceneManager::nextSceneName)
        .Field("Is_filling", &LoadSceneManager::Is_filling);

    using M = MainMenuManager;
    registry.Register<MainMenuManager>("MainMenuManager")
        .Field("character", &M::character)
        .Field("weaponsParent", &M::weaponsParent)
        .Field("noCash", &M::noCash)
        .Field("loadingManager", &M::loadingManager)
        .Field("rateUsLink", &M::rateUsLink)
        .Field("moreGamesLink", &M::moreGamesLink)
        .Field("coinsText", &M::coinsText)
        .Operation("PlayBtn", &M::PlayBtn)
        .Operation("ShowIntersAd", &M::ShowIntersAd)
        .Operation("Shop", &M::Shop)
        .Operation("ExitFromShop", &M::ExitFromShop)
        .Operation("AddCoins", &M::AddCoins)
        .Operation("UpdateCoins", &M::UpdateCoins)
        .Operation("UnLoadScene", &M::UnLoadScene)
        .Operation("RateUs", &M::RateUs)
        .Operation("MoreGame", &M::MoreGame)
        .Operation("Exit", &M::Exit);

    registry.Register<Patch>("Patch")
        .Field("sceneName1", &Patch::sceneName1)
        .Field("sceneName2", &Patch::sceneName2);

    registry.Register<ActiveSceneHandler>("ActiveSceneHandler").Field("_scenename", &ActiveSceneHandler::_scenename);

    registry.Register<AudioSettings>("AudioSettings")
        .Field("musicSlider", &AudioSettings::musicSlider)
        .Field("sfxSlider", &AudioSettings::sfxSlider)
        .Field("musicMixer", &AudioSettings::musicMixer)
        .Field("sfxMixer", &AudioSettings::sfxMixer)
        .Operation("SetMusic", &AudioSettings::SetMusic)
        .Operation("SetSFX", &AudioSettings::SetSFX);

    registry.Register<AudioManager>("AudioManager")
        .Field("audioSource", &AudioManager::audioSource)
        .Field("poleElectricSFX", &AudioManager::poleElectricSFX)
        .Field("postBoxSFX", &AudioManager::postBoxSFX)
        .Field("bareMetalSFX", &AudioManager::bareMetalSFX)
        .Operation("PlayClip", &AudioManager::PlayClip);

    using R = ResolutionScaler;
    registry.Register<ResolutionScaler>("ResolutionScaler")
        .Field("targetFramRate", &R::targetFramRate)
        .Field("resolutionScale", &R::resolutionScale)
        .Field("defaultResolutionWidth", &R::defaultResolutionWidth)
        .Field("defaultResolutionHeight", &R::defaultResolutionHeight)
        .Field("currentResolutionWidth", &R::currentResolutionWidth)
        .Field("currentResolutionHeight", &R::currentResolutionHeight)
        .Operation("SetResolutionCustom", &R::SetResolutionCustom);

    registry.Register<Static_Batching>("Static_Batching").Field("newThing", &Static_Batching::newThing);

    registry.Register<TransitionManager>("TransitionManager")
        .Field("scene1", &TransitionManager::scene1)
        .Field("scene2", &TransitionManager::scene2)
        .Operation("LoadSceneOffroad", &TransitionManager::LoadSceneOffroad)
        .Operation("UnLoadSceneOffroad", &TransitionManager::UnLoadSceneOffroad)
        .Operation("LoadSceneCity", &TransitionManager::LoadSceneCity)
        .Operation("UnLoadSceneCity", &TransitionManager::UnLoadSceneCity);
}

}  // namespace game
