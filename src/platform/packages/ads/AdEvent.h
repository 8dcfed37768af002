#pragma once
// A multicast event of the ads SDK: handlers subscribe and are raised in
// subscription order. They are the engine's code listeners (ListenerList.h):
// a handler bound to an owner is never called once the owner is destroyed,
// and a handler may subscribe or unsubscribe (itself or others) while it runs.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/ListenerList.h"
#include "platform/packages/ads/AdInfo.h"

namespace ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(const engine::Object& owner, Handler handler) { return handlers.Add(owner, std::move(handler)); }
    // For code that holds no scene object (tests, the SDK itself).
    int Subscribe(Handler handler) { return handlers.Add(std::move(handler)); }
    void Unsubscribe(int id) { handlers.Remove(id); }
    void Raise(Args... args) const { handlers.CallAll(args...); }
    int HandlerCount() const { return handlers.Count(); }

private:
    engine::ListenerList<Args...> handlers;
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
