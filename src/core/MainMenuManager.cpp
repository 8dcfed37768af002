#include "core/MainMenuManager.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "core/LoadSceneManager.h"
#include "core/Utils.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/packages/analytics/EventAnalytics.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

void MainMenuManager::Start() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowBanner(ads::BannerPosition::TopCenter);
}

void MainMenuManager::OnEnable() {
    // Clears out area scenes that are still loaded; UnLoadScene skips the names that are not.
    for (const char* scene : {"Transition", "City", "Offroad"}) UnLoadScene(scene);
    // Play can be left at the paused time scale. The ad sequence here waits in game time, so
    // without this reset the Play button would seem to hang.
    world().clock.timeScale = 1;
    if (Text* t = coinsText.Get()) t->text = std::to_string(Utils::InventoryCoins());
    analytics::EventAnalytics::CustomEvent("Main Menu");
}

void MainMenuManager::PlayBtn() {
    LoadSceneManager* loading = loadingManager.Get();
    // Without a loading manager the ad still runs, but no loading screen follows it.
    StartSequence("ShowIntersAds", ShowIntersAds(Ref<GameObject>(loading ? &loading->gameObject() : nullptr)));
}

void MainMenuManager::ShowIntersAd() { StartSequence("ShowIntersAds", ShowIntersAds(nullptr)); }

// Swaps the character for the weapons view; ExitFromShop makes the opposite swap.
void MainMenuManager::Shop() {
    if (GameObject* o = weaponsParent.Get()) o->SetActive(true);
    if (GameObject* o = character.Get()) o->SetActive(false);
}

void MainMenuManager::ExitFromShop() {
    if (GameObject* o = weaponsParent.Get()) o->SetActive(false);
    if (GameObject* o = character.Get()) o->SetActive(true);
}

void MainMenuManager::AddCoins(int coins) { UpdateCoins(Utils::AddToCount(Utils::InventoryCoins(), coins)); }

void MainMenuManager::UpdateCoins(int coins) {
    coins = std::max(0, coins);
    if (Text* t = coinsText.Get()) t->text = std::to_string(coins);
    Utils::InventoryCoins(coins);
}

void MainMenuManager::UnLoadScene(std::string sceneName) {
    if (world().Scenes().IsLoaded(sceneName)) world().Scenes().UnloadSceneAsync(sceneName);
}

void MainMenuManager::RateUs() {
    // A link set on the component wins over the one in the build settings.
    Application::OpenURL(rateUsLink.empty() ? world().settings.GetString("rateUsUrl") : rateUsLink);
}

void MainMenuManager::MoreGame() {
    Application::OpenURL(moreGamesLink.empty() ? world().settings.GetString("moreGamesUrl") : moreGamesLink);
}

void MainMenuManager::Exit() { Application::Quit(); }

Sequence MainMenuManager::ShowIntersAds(Ref<GameObject> panel) {
    // The menu runs at time scale 1: its waits are in game time.
    co_await AdsController::FramedInterstitial(1, false, &adFrame);
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

// The frame may still be open when the menu is disabled, so it is cancelled here.
void MainMenuManager::OnDisable() { adFrame.Cancel(); }

}  // namespace game
