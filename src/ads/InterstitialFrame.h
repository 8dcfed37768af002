#pragma once
// An interstitial frame in progress (AdsController::FramedInterstitial), kept
// by its caller: a caller stopped mid-frame (its panel hidden) calls Cancel,
// so the controller's loading screen does not stay over the game. Its own
// header, so the managers that keep one need not include the controller.

namespace game {

struct InterstitialFrame {
    bool loadingScreenUp = false;
    void Cancel();
};

}  // namespace game
