#include "ads/WatchVideo.h"

#include "ads/AdsController.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace game {

void WatchVideo::Start() {
    if (!WatchVideoButton) WatchVideoButton = GetComponent<Button>();
    Button* button = WatchVideoButton.Get();
    if (!button) {
        Log::Warning("WatchVideo on '" + gameObject().name + "': no button to listen to");
        return;
    }
    button->onClick.AddListener(*this, [this] { ShowWatchVideo(); });
}

void WatchVideo::ShowWatchVideo() {
    if (AdsController* ads = AdsController::Instance()) ads->WatchVideoFunc(RewardFunction);
}

}  // namespace game
