#pragma once
// The main menu: coin balance, play (an interstitial, then the loading
// screen), the menu weapon shop's view, exit, and the rate and more-games
// links. Empty link fields take the addresses of the build settings.
#include <string>

#include "ads/InterstitialFrame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class LoadSceneManager;

class MainMenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::GameObject> weaponsParent;
    engine::Ref<engine::GameObject> noCash;
    engine::Ref<LoadSceneManager> loadingManager;
    std::string rateUsLink;
    std::string moreGamesLink;
    engine::Ref<engine::Text> coinsText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayBtn();
    void ShowIntersAd();
    void Shop();
    void ExitFromShop();
    void AddCoins(int coins);
    void UpdateCoins(int coins);
    void UnLoadScene(std::string sceneName);
    void RateUs();
    void MoreGame();
    void Exit();

    // Game-time waits (the menu runs at time scale 1).
    engine::Sequence ShowIntersAds(engine::Ref<engine::GameObject> panel);

private:
    InterstitialFrame adFrame;
};

}  // namespace game
