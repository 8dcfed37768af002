#include "core/GameStateManager.h"

#include "ads/AdsController.h"
#include "core/SceneStateManager.h"
#include "core/Utils.h"
#include "hud/UIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/analytics/EventAnalytics.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

namespace {
// Close to zero but not zero: one game second lasts 100,000 real seconds (1 / 0.00001), so
// game-time waits such as the ad timer's all but stop.
constexpr float kPausedTimeScale = 0.00001f;

void SetText(Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

void SendEvent(const char* name) { analytics::EventAnalytics::CustomEvent(name); }
}  // namespace

GameStateManager* GameStateManager::Instance() { return Singleton<GameStateManager>::Instance(); }

// Switches the widget's whole game object, not just the component. A null widget is skipped, so
// callers can pass an unset UI reference.
void GameStateManager::SetShown(const Component* widget, bool show) {
    if (widget) widget->gameObject().SetActive(show);
}

void GameStateManager::Awake() {
    Singleton<GameStateManager>::Claim(*this);
    world().clock.timeScale = 1;
    StartSequence("AdsPlayAfterThreeMinutes", AdsPlayAfterThreeMinutes());
    // Reads the balance and writes the same number back, so the visible effect is the filled
    // label.
    UpdateCoins(Utils::InventoryCoins());
}

void GameStateManager::OnEnable() {
    // MainMenu() and RestartScene() leave the clock as it is, so a scene left while paused would
    // otherwise hand its near-zero scale to the next stay.
    world().clock.timeScale = 1;
    // The tutorial flag set here also holds the ad timer at 0 until it is cleared.
    if (Utils::isFirstTime() == 0) {
        Utils::isTutorialActive = true;
        if (UIManager* ui = UIManager::Instance()) SetShown(ui->loadingPanel.Get(), true);
    }
    UpdateKitsUI();
    SendEvent("Gameplay");
}

// The cached counts are refreshed even when there is no UI to show them.
void GameStateManager::UpdateKitsUI() {
    noOfCarRepairKits = Utils::InventoryCarRepairKits();
    noOfHealthKits = Utils::InventoryHealthKits();
    noOfVests = Utils::InventoryVests();
    if (UIManager* ui = UIManager::Instance()) {
        SetText(ui->noOfCarRepairKits.Get(), noOfCarRepairKits);
        SetText(ui->noOfHealthKits.Get(), noOfHealthKits);
        SetText(ui->noOfVests.Get(), noOfVests);
    }
}

void GameStateManager::HealthKit() {
    // The profile is the truth: a purchase made in the in-play shop counts.
    noOfHealthKits = Utils::InventoryHealthKits();
    UIManager* ui = UIManager::Instance();
    // With no kit left the offer panel opens and nothing is written to the profile.
    if (noOfHealthKits <= 0) {
        if (ui) SetShown(ui->getMoreHealthKitPanel.Get(), true);
        return;
    }
    // Tested before the count changes, so a player at full health keeps the kit, as does a call
    // made with no player or health component. With 3 kits and health below the maximum, 2 is
    // saved first and the healing follows.
    if (!PlayerNeedsHealth()) return;
    noOfHealthKits = std::max(noOfHealthKits - 1, 0);
    Utils::InventoryHealthKits(noOfHealthKits);
    if (ui) SetText(ui->noOfHealthKits.Get(), noOfHealthKits);
    PlayerGainHealth();
}

void GameStateManager::CarRepairKit() {
    noOfCarRepairKits = Utils::InventoryCarRepairKits();
    UIManager* ui = UIManager::Instance();
    if (noOfCarRepairKits <= 0) {
        if (ui) SetShown(ui->getMoreCarRepairKitPanel.Get(), true);
        return;
    }
    // On foot the kit is kept: the count is lowered only while the driving flag is set.
    if (!VehicleControls::drivingFlag) return;
    noOfCarRepairKits = std::max(noOfCarRepairKits - 1, 0);
    Utils::InventoryCarRepairKits(noOfCarRepairKits);
    if (ui) SetText(ui->noOfCarRepairKits.Get(), noOfCarRepairKits);
    PlayerRepairCar();
}

// Unlike the other two spends, this one opens no offer panel at 0 and does not ask about the
// player's state before using a vest.
void GameStateManager::Vest() {
    noOfVests = Utils::InventoryVests();
    if (noOfVests <= 0) return;
    noOfVests = std::max(noOfVests - 1, 0);
    Utils::InventoryVests(noOfVests);
    if (UIManager* ui = UIManager::Instance()) SetText(ui->noOfVests.Get(), noOfVests);
    PlayerGetVest();
}

void GameStateManager::GetHealthKits(int noOfKit) {
    noOfHealthKits = Utils::AddToCount(Utils::InventoryHealthKits(), noOfKit);
    Utils::InventoryHealthKits(noOfHealthKits);
    if (UIManager* ui = UIManager::Instance()) SetText(ui->noOfHealthKits.Get(), noOfHealthKits);
}

void GameStateManager::GetCarRepairKits(int noOfKit) {
    noOfCarRepairKits = Utils::AddToCount(Utils::InventoryCarRepairKits(), noOfKit);
    Utils::InventoryCarRepairKits(noOfCarRepairKits);
    if (UIManager* ui = UIManager::Instance()) SetText(ui->noOfCarRepairKits.Get(), noOfCarRepairKits);
}

void GameStateManager::AddCoins(int coins) { UpdateCoins(Utils::AddToCount(Utils::InventoryCoins(), coins)); }

void GameStateManager::UpdateCoins(int coins) {
    coins = std::max(0, coins);
    if (UIManager* ui = UIManager::Instance()) SetText(ui->coinsText.Get(), coins);
    Utils::InventoryCoins(coins);
}

// Display only: use it after the profile has been changed elsewhere, since it writes nothing back.
void GameStateManager::UpdateCoins() {
    if (UIManager* ui = UIManager::Instance()) SetText(ui->coinsText.Get(), Utils::InventoryCoins());
}

void GameStateManager::WantedLevel(int wlevel) { wantedStars = wlevel; }
void GameStateManager::LeaveMeAlone() { wantedStars = 0; }

// Uses the death sequence with a wait of 1 s instead of 6, without setting playerIsDead. Because
// the sequence name is shared, a death during this wait starts no second respawn.
void GameStateManager::Spawn() {
    if (UIManager* ui = UIManager::Instance()) SetShown(ui->vignette.Get(), true);
    StartSequence("RespawnAfterSomeTime", RespawnAfterSomeTime(1));
}

void GameStateManager::PlayerDied() {
    playerIsDead = true;
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowWasted();
        SetShown(ui->vignette.Get(), true);
    }
    Utils::isAnyMissionActive = false;
    // One death reaches here by several paths (a blast with the player inside
    // and the health's death list): one respawn, one reload.
    if (IsSequenceRunning("RespawnAfterSomeTime")) return;
    StartSequence("RespawnAfterSomeTime", RespawnAfterSomeTime(6));
}

Sequence GameStateManager::RespawnAfterSomeTime(float t) {
    co_await GameSeconds(t);
    if (UIManager* ui = UIManager::Instance()) SetShown(ui->fader.Get(), true);
    co_await GameSeconds(1);
    Respawn();
    LeaveMeAlone();
    playerIsDead = false;
    co_await GameSeconds(1);
    RestartScene();
}

void GameStateManager::Respawn() {
    GameObject* p = player.Get();
    if (!p) {
        Log::Warning("GameStateManager.Respawn: no player is set");
        return;
    }
    // Detached first, so that the revive and the teleport act on a player without a parent.
    p->transform().SetParent(nullptr, true);
    PlayerRevive();
    if (playerTeleportPoints.empty()) {
        Log::Warning("GameStateManager.Respawn: no respawn points are set; the player stays where he is");
        return;
    }
    // The index is used unchecked, so the upper bound of Range must be exclusive: 3 points need 0
    // to 2. The empty list has already returned above.
    int index = world().random.Range(0, static_cast<int>(playerTeleportPoints.size()));
    if (Transform* point = playerTeleportPoints[static_cast<size_t>(index)].Get()) PlayerTeleport(*point);
}

void GameStateManager::SelectWeapon() {
    ++weaponSelectionPanelClickCount;
    // Clicks 1 and 2 open the panel; click 3 starts an interstitial and returns before the panel
    // is reached, and so on in threes.
    if (weaponSelectionPanelClickCount % 3 == 0) {
        adstimer = 0;
        ShowIntersAdsWith(nullptr);
        return;
    }
    if (UIManager* ui = UIManager::Instance()) SetShown(ui->selectWeaponPanel.Get(), true);
}

void GameStateManager::Pause() {
    adstimer = 0;
    isPauseGame = true;
    UIManager* ui = UIManager::Instance();
    // The pause panel goes to the ad sequence and appears only after the interstitial. That
    // sequence waits in real time, so slowing the clock next does not hold it up.
    ShowIntersAdsWith(ui ? ui->pausePanel.Get() : nullptr);
    world().clock.timeScale = kPausedTimeScale;
    SendEvent("Game Paused");
}

void GameStateManager::Resume() {
    if (AdsController* ads = AdsController::Existing()) ads->HideBannerNative();
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->pausePanel.Get()) panel->SetActive(false);
    world().clock.timeScale = 1;
    isPauseGame = false;
    SendEvent("Game Resumed");
}

// Slows the clock like Pause() but leaves isPauseGame and adstimer unchanged.
void GameStateManager::Shop() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* shop = ui->shopCanvas.Get()) shop->SetActive(true);
    world().clock.timeScale = kPausedTimeScale;
}

void GameStateManager::MainMenu() {
    if (AdsController* ads = AdsController::Existing()) ads->HideBannerNative();
    world().Scenes().LoadScene("MainMenu", LoadSceneMode::Single);
}

void GameStateManager::RestartScene() {
    if (AdsController* ads = AdsController::Existing()) ads->HideBannerNative();
    // The scene manager also unloads its additive environment scene; the fallback only reloads the
    // active scene.
    if (SceneStateManager* scenes = SceneStateManager::Instance()) scenes->Restart();
    else world().Scenes().ReloadActiveScene();
}

void GameStateManager::UnLoadScene(std::string sceneName) {
    if (world().Scenes().IsLoaded(sceneName)) world().Scenes().UnloadSceneAsync(sceneName);
}

void GameStateManager::ShowInterstitialAd() { ShowIntersAdsWith(nullptr); }

void GameStateManager::ShowIntersAdsWith(GameObject* panel) {
    StartSequence("ShowIntersAds", ShowIntersAds(Ref<GameObject>(panel)));
}

Sequence GameStateManager::AdsPlayAfterThreeMinutes() {
    while (true) {
        co_await GameSeconds(1);
        int old = adstimer;
        adstimer = old + 1;
        bool held = Utils::isAnyMissionActive || Utils::isTutorialActive;
        if (old >= 179 && old <= 238 && !isPauseGame && !held) {
            ShowIntersAdsWith(nullptr);
        } else if (held) {
            adstimer = 0;
        }
    }
}

// The panel is looked up only after the ad, and a null one means nothing is shown. Passing the
// adFrame member is what lets OnDisable cancel this frame.
Sequence GameStateManager::ShowIntersAds(Ref<GameObject> _panel) {
    adstimer = 0;
    co_await AdsController::FramedInterstitial(1, true, &adFrame);
    if (GameObject* panel = _panel.Get()) panel->SetActive(true);
}

void GameStateManager::OnDisable() {
    // A frame cut short (the city reloading mid-ad) must not leave the ad
    // manager's loading screen over the game.
    adFrame.Cancel();
}

}  // namespace game
