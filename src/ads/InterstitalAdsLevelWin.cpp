#include "ads/InterstitalAdsLevelWin.h"

#include "ads/AdsController.h"
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace game {
namespace {
constexpr const char* kSequence = "ShowcompleteAdsAfterLevelWin";
}

void InterstitalAdsLevelWin::OnEnable() { CompletAdsWin(); }

// Also stops the framed interstitial it awaits.
void InterstitalAdsLevelWin::OnDisable() {
    StopAllSequences();
    frame.Cancel();
}

void InterstitalAdsLevelWin::CompletAdsWin() {
    StopAllSequences();
    frame.Cancel();
    StartSequence(kSequence, ShowcompleteAdsAfterLevelWin());
}

void InterstitalAdsLevelWin::ButtonsIntreactableFalseorTrue(bool isActive) {
    for (const auto& button : btns)
        if (Button* b = button.Get()) b->SetInteractable(isActive);
}

Sequence InterstitalAdsLevelWin::ShowcompleteAdsAfterLevelWin() {
    ButtonsIntreactableFalseorTrue(false);
    float wait = waittime;
    if (!std::isfinite(wait) || wait < 0) {
        // A wait that never ends would leave the panel's buttons locked for good.
        Log::Warning("InterstitalAdsLevelWin on '" + gameObject().name + "': waittime " + std::to_string(waittime) +
                     " is not a number of seconds; not waiting");
        wait = 0;
    }
    co_await RealSeconds(wait);
    co_await AdsController::FramedInterstitial(2, true, &frame);
    ButtonsIntreactableFalseorTrue(true);
    nativeadsload.Invoke();
}

}  // namespace game
