#include "ads/InterstitialFrame.h"

#include "ads/AdsController.h"
#include "platform/engine/GameObject.h"

namespace game {

void InterstitialFrame::Cancel() {
    if (!loadingScreenUp) return;
    loadingScreenUp = false;
    AdsController* ads = AdsController::Existing();
    engine::GameObject* screen = ads ? ads->_LoadingScreen.Get() : nullptr;
    if (screen && !screen->IsDestroying()) screen->SetActive(false);
}

}  // namespace game
