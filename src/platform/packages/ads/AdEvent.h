#pragma once
// A multicast event of the ads SDK: handlers subscribe and are raised in
// subscription order. Raising copies the handler list first, so a handler may
// subscribe or unsubscribe (itself or others) while it runs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/packages/ads/AdInfo.h"

namespace ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        int id = nextId++;
        handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void Raise(Args... args) const {
        auto copy = handlers;
        for (auto& [id, handler] : copy)
            if (handler) handler(args...);
    }
    int HandlerCount() const { return static_cast<int>(handlers.size()); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};

using AdInfoEvent = AdEvent<const std::string&, const AdInfo&>;
using AdLoadFailedEvent = AdEvent<const std::string&, const AdError&>;
using AdDisplayFailedEvent = AdEvent<const std::string&, const AdError&, const AdInfo&>;
using AdRewardEvent = AdEvent<const std::string&, const AdReward&, const AdInfo&>;

// Banner and medium-rectangle views.
struct AdViewEvents {
    AdInfoEvent OnAdLoaded;
    AdLoadFailedEvent OnAdLoadFailed;
    AdInfoEvent OnAdClicked;
    AdInfoEvent OnAdRevenuePaid;
    AdInfoEvent OnAdExpanded;
    AdInfoEvent OnAdCollapsed;
};

struct InterstitialEvents {
    AdInfoEvent OnAdLoaded;
    AdLoadFailedEvent OnAdLoadFailed;
    AdInfoEvent OnAdDisplayed;
    AdInfoEvent OnAdClicked;
    AdInfoEvent OnAdRevenuePaid;
    AdInfoEvent OnAdHidden;
    AdDisplayFailedEvent OnAdDisplayFailed;
};

struct RewardedEvents {
    AdInfoEvent OnAdLoaded;
    AdLoadFailedEvent OnAdLoadFailed;
    AdInfoEvent OnAdDisplayed;
    AdInfoEvent OnAdClicked;
    AdInfoEvent OnAdRevenuePaid;
    AdInfoEvent OnAdHidden;
    AdDisplayFailedEvent OnAdDisplayFailed;
    AdRewardEvent OnAdReceivedReward;
};

}  // namespace ads
