#pragma once
// On a result panel: a few seconds after it opens, an interstitial framed by
// the ad manager's loading screen, the panel's buttons locked meanwhile. All
// waits are in real time, so the panel works while the game is paused
// (waittime, then 2 s, the ad, 2 s; without internet only waittime).
//
// Decisions: starting again (CompletAdsWin while one runs) restarts the
// sequence rather than running two that unlock early and show two ads; and
// a panel hidden mid-sequence takes down the loading screen it put up, which
// belongs to the ad manager and would otherwise stay over the game.
#include <vector>

#include "ads/InterstitialFrame.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Button;
}

namespace game {

class InterstitalAdsLevelWin : public engine::Component {
public:
    float waittime = 3;
    std::vector<engine::Ref<engine::Button>> btns;  // empty entries are skipped
    engine::EventList nativeadsload;

    void OnEnable() override;
    void OnDisable() override;

    void CompletAdsWin();
    void ButtonsIntreactableFalseorTrue(bool isActive);
    engine::Sequence ShowcompleteAdsAfterLevelWin();

private:
    InterstitialFrame frame;
};

}  // namespace game
