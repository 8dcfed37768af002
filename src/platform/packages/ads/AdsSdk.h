#pragma once
// Stand-in for the advertising mediation SDK: one per World, reached through
// world.System<AdsSdk>() or AdsSdk::Current(). It keeps the SDK's contract:
// initialise with a key; banner and medium-rectangle (MREC) views created at a
// position, shown, hidden and moved; interstitials and rewarded videos loaded,
// queried for readiness and shown; every outcome reported through the events
// below. Events are raised on the main thread as the world's real-time
// delayed calls (after Update), after a latency in REAL time, since ads run
// while the game is paused; none is raised inside the call that caused it.
//
// Behaviour comes from settings (see DeviceQueries.h for the device ones):
//   ads.latencySeconds     load / initialise answer delay (default 0.5)
//   ads.fill               fill of every format (AdFillPolicy.h; default always),
//   ads.fillBanner, ads.fillMrec, ads.fillInterstitial, ads.fillRewarded
//                          per-format overrides of ads.fill
//   ads.showSeconds        countdown of a full-screen ad (default 5)
//   ads.autoCloseSeconds   after the countdown, the ad closes itself this much
//                          later unless the player closed it (default 2;
//                          negative: only the close button closes it). This is
//                          what lets headless runs and bots get past an ad.
//   ads.bannerRetrySeconds a view that failed to load tries again (default 30)
//   ads.revenuePerImpression, ads.rewardLabel, ads.rewardAmount
// Offline (network.reachable false) every load fails with NoNetwork.
//
// A rewarded video grants its reward when its countdown completes; closing it
// earlier grants nothing. Both kinds raise OnAdHidden once closed.
//
// Contract violations (an empty ad unit id, a view that was never created, a
// position outside 0..8) change nothing and return a failed Status naming the
// operation, where the network's SDK raises an exception; callers log it.
// Nothing here throws. Everything else is reported through events. The SDK key is never logged in the clear. What the player
// sees (strips for the views, a full-screen panel with a countdown and a close
// button) is drawn by AdPresenter; every show and hide is also logged.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/engine/WorldSystem.h"
#include "platform/packages/ads/AdEvent.h"
#include "platform/packages/ads/AdFillPolicy.h"
#include "platform/packages/ads/AdInfo.h"
#include "platform/packages/ads/AdPositions.h"

namespace engine {
class World;
}

namespace ads {

class AdPresenter;

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "ZZ";
};

class AdsSdk : public engine::WorldSystem {
public:
    explicit AdsSdk(engine::World& world);
    ~AdsSdk() override;

    // The current world's SDK, created on first use; null without a world.
    static AdsSdk* Current();

    // --- initialisation ---
    void SetSdkKey(const std::string& key);
    // Starts the SDK; OnSdkInitializedEvent follows after the latency. Without
    // a key it logs an error and stays uninitialised (every load then fails).
    void InitializeSdk();
    bool IsInitialized() const { return initialized; }
    AdEvent<const SdkConfiguration&> OnSdkInitializedEvent;

    // --- banners (320 x 50 dp) and medium rectangles (300 x 250 dp) ---
    // Creating a view starts its load; it stays hidden until shown.
    engine::Status CreateBanner(const std::string& adUnitId, BannerPosition position);
    engine::Status ShowBanner(const std::string& adUnitId);
    engine::Status HideBanner(const std::string& adUnitId);
    engine::Status UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);
    engine::Status CreateMRec(const std::string& adUnitId, AdViewPosition position);
    engine::Status ShowMRec(const std::string& adUnitId);
    engine::Status HideMRec(const std::string& adUnitId);
    engine::Status UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position);
    AdViewEvents Banner;
    AdViewEvents MRec;

    // --- interstitials ---
    // A load while one is loading or ready does nothing.
    engine::Status LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    // Not ready, or another full-screen ad up: OnAdDisplayFailed.
    engine::Status ShowInterstitial(const std::string& adUnitId);
    InterstitialEvents Interstitial;

    // --- rewarded videos ---
    engine::Status LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    engine::Status ShowRewardedAd(const std::string& adUnitId);
    RewardedEvents Rewarded;

    // --- what is on screen (presentation, scripts, tests) ---
    struct ViewState {
        std::string adUnitId;
        AdFormat format = AdFormat::Banner;
        int32_t position = 0;
        bool loaded = false;
        bool loading = false;
        bool visible = false;
        float widthDp = 0, heightDp = 0;
    };
    struct ShownAd {
        std::string adUnitId;
        AdFormat format = AdFormat::Interstitial;
        uint64_t serial = 0;
        uint64_t shownFrame = 0;
        double countdownEndsAt = 0;  // real time
        double closesAt = -1;        // real time; -1: waits for the close button
        bool countdownDone = false;
    };
    const ViewState* FindView(const std::string& adUnitId) const;
    // Every view, by ad unit id.
    const std::vector<const ViewState*>& Views() const { return viewList; }
    // The full-screen ad up now, or null.
    const ShownAd* Shown() const { return shown.get(); }
    // Seconds left on the shown ad's countdown (0 once done or when none is up).
    float CountdownRemaining() const;
    // The player closes the full-screen ad; false when none is up.
    bool CloseFullscreenAd();
    // The player taps the full-screen ad or a visible, loaded view.
    bool ClickFullscreenAd();
    bool ClickAdView(const std::string& adUnitId);
    // Load requests made so far for a format (views count their retries).
    int LoadRequestCount(AdFormat format) const { return requestCounts[static_cast<int>(format)]; }
    // The widgets showing the views and the full-screen ad.
    AdPresenter& Presenter() { return *presenter; }

    void AfterLateUpdate() override;

private:
    struct FullscreenState {
        bool loading = false;
        bool ready = false;
    };

    void Post(float delaySeconds, std::function<void()> call);
    float Latency() const;
    AdFillPolicy FillPolicy(AdFormat format) const;
    // Counts the request and decides its outcome; `error` is set when it fails.
    bool DecideLoad(AdFormat format, AdError& error);
    AdInfo MakeInfo(const std::string& adUnitId, AdFormat format) const;

    engine::Status CreateView(AdFormat format, const std::string& adUnitId, int32_t position);
    // The view, or null with `status` failed.
    ViewState* RequireView(AdFormat format, const std::string& adUnitId, const char* operation, engine::Status& status);
    engine::Status SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible, const char* operation);
    engine::Status MoveView(AdFormat format, const std::string& adUnitId, int32_t position, const char* operation);
    void LoadView(AdFormat format, const std::string& adUnitId);
    AdViewEvents& ViewEvents(AdFormat format) { return format == AdFormat::MRec ? MRec : Banner; }

    engine::Status LoadFullscreen(AdFormat format, const std::string& adUnitId);
    engine::Status ShowFullscreen(AdFormat format, const std::string& adUnitId);
    void RaiseFullscreenLoaded(AdFormat format, const std::string& adUnitId, const AdInfo& info);
    void RaiseFullscreenLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error);
    void RaiseFullscreen(AdFormat format, AdInfoEvent InterstitialEvents::*inter, AdInfoEvent RewardedEvents::*rewarded,
                         const std::string& adUnitId, const AdInfo& info);
    void RaiseDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error);
    void UpdateShown();
    void CloseShown(const char* why);

    engine::World& world;
    std::unique_ptr<AdPresenter> presenter;
    std::string sdkKey;
    bool initialized = false;
    std::map<std::string, ViewState> views;
    std::vector<const ViewState*> viewList;  // views in key order, remade when one is created
    std::map<std::string, FullscreenState> interstitials, rewardeds;
    std::unique_ptr<ShownAd> shown;
    uint64_t showSerial = 0;
    int requestCounts[4] = {0, 0, 0, 0};
    mutable std::string lastBadFill;  // logged once per bad value
};

}  // namespace ads
