#include "ads/InterstitalAdsLevelWin.h"

#include "ads/AdsController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace game {
namespace {
constexpr const char* kSequence = "ShowcompleteAdsAfterLevelWin";
}

void InterstitalAdsLevelWin::OnEnable() { CompletAdsWin(); }

void InterstitalAdsLevelWin::OnDisable() {
    StopSequence(kSequence);
    if (!loadingScreenShown) return;
    loadingScreenShown = false;
    if (AdsController* ads = AdsController::Existing())
        if (GameObject* screen = ads->_LoadingScreen.Get()) screen->SetActive(false);
}

void InterstitalAdsLevelWin::CompletAdsWin() {
    StopSequence(kSequence);
    StartSequence(kSequence, ShowcompleteAdsAfterLevelWin());
}

void InterstitalAdsLevelWin::ButtonsIntreactableFalseorTrue(bool isActive) {
    for (const auto& button : btns)
        if (Button* b = button.Get()) b->SetInteractable(isActive);
}

Sequence InterstitalAdsLevelWin::ShowcompleteAdsAfterLevelWin() {
    ButtonsIntreactableFalseorTrue(false);
    co_await WaitForSecondsRealtime(waittime);
    AdsController* ads = AdsController::Existing();
    if (ads && ads->IsInternetAvailable()) {
        if (GameObject* screen = ads->_LoadingScreen.Get()) {
            screen->SetActive(true);
            loadingScreenShown = true;
        }
        co_await WaitForSecondsRealtime(2);
        if ((ads = AdsController::Existing())) ads->ShowInterstitial();
        co_await WaitForSecondsRealtime(2);
        if ((ads = AdsController::Existing()))
            if (GameObject* screen = ads->_LoadingScreen.Get()) screen->SetActive(false);
        loadingScreenShown = false;
    }
    ButtonsIntreactableFalseorTrue(true);
    nativeadsload.Invoke();
}

}  // namespace game
