#pragma once
// Runs one stay in the city: the clock when the city comes up, the cached kit
// and vest counts and the coin display in step with the profile, kit and vest
// spending, the wanted stars, death and respawn, pause and resume, leaving
// for the menu, restarting, and the interstitial timer of play. Holds the
// scene-wide references other components reach through it.
//
// The in-play shop writes the profile directly; a purchase is never
// overwritten by the cache, because every spend re-reads its count from the
// profile first, and the shop's close control calls UpdateKitsUI().
#include <string>
#include <vector>

#include "ads/InterstitialFrame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class GameStateManager : public engine::Component {
public:
    static GameStateManager* Instance();

    // --- designer settings ---
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> cameraRig;
    engine::Ref<engine::GameObject> navigationMarkers;
    std::vector<engine::Ref<engine::ParticleSystem>> bloodEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> bloodEffectPlayer;
    engine::Ref<engine::ParticleSystem> playerGotCashEffect;
    engine::Ref<engine::ParticleSystem> rpgExplosion;
    std::vector<engine::Ref<engine::Transform>> playerTeleportPoints;

    // --- state ---
    int wantedStars = 0;
    int noOfCarRepairKits = 0;
    int noOfVests = 0;
    int noOfHealthKits = 0;
    bool playerIsDead = false;
    int weaponSelectionPanelClickCount = 0;
    int adstimer = 0;
    bool isPauseGame = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateKitsUI();
    void CarRepairKit();
    void HealthKit();
    void Vest();
    void GetHealthKits(int noOfKit);
    void GetCarRepairKits(int noOfKit);
    void AddCoins(int coins);
    void UpdateCoins(int coins);
    void UpdateCoins();
    void WantedLevel(int wlevel);
    void LeaveMeAlone();
    void Spawn();
    void PlayerDied();
    void Respawn();
    void SelectWeapon();
    void Pause();
    void Resume();
    void Shop();
    void MainMenu();
    void RestartScene();
    void UnLoadScene(std::string sceneName);
    void ShowInterstitialAd();
    // Starts the interstitial framing with an optional panel shown after it.
    void ShowIntersAdsWith(engine::GameObject* panel);

    engine::Sequence RespawnAfterSomeTime(float t);
    engine::Sequence AdsPlayAfterThreeMinutes();
    // Real-time waits: it runs while the game is paused.
    engine::Sequence ShowIntersAds(engine::Ref<engine::GameObject> _panel);

private:
    InterstitialFrame adFrame;
    static void SetShown(const engine::Component* widget, bool show);
    // The calls into the player's components, each a no-op without a player.
    bool PlayerNeedsHealth() const;
    void PlayerGainHealth();
    void PlayerGetVest();
    void PlayerRepairCar();
    void PlayerRevive();
    void PlayerTeleport(engine::Transform& point);
};

}  // namespace game
