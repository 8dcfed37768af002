#include "platform/packages/ads/AdsSdk.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"
#include "platform/packages/ads/AdPresenter.h"
#include "platform/packages/ads/DeviceQueries.h"

namespace ads {
namespace {

using engine::Log;

const char* FormatCode(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
    }
    return "BANNER";
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "medium rectangle";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
    }
    return "banner";
}

const char* FillKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "ads.fillBanner";
        case AdFormat::MRec: return "ads.fillMrec";
        case AdFormat::Interstitial: return "ads.fillInterstitial";
        case AdFormat::Rewarded: return "ads.fillRewarded";
    }
    return "ads.fill";
}

using engine::Status;

Status CheckId(const std::string& adUnitId, const char* operation) {
    if (adUnitId.empty()) return Status::Error(std::string(operation) + ": the ad unit id is empty");
    return {};
}

Status CheckPosition(int32_t position, const char* operation) {
    if (!IsValidPosition(position))
        return Status::Error(std::string(operation) + ": position " + std::to_string(position) + " is outside 0..8");
    return {};
}

std::string Quoted(const std::string& id) { return "'" + id + "'"; }

}  // namespace

AdsSdk::AdsSdk(engine::World& w) : world(w), presenter(std::make_unique<AdPresenter>(w)) {}

// Defined here, where AdPresenter is complete, because destroying the unique_ptr needs the full
// type.
AdsSdk::~AdsSdk() = default;

AdsSdk* AdsSdk::Current() {
    engine::World* w = engine::World::Current();
    return w ? &w->System<AdsSdk>() : nullptr;
}

// --- settings ---

float AdsSdk::Latency() const {
    float latency = world.settings.GetFloat("ads.latencySeconds", 0.5f);
    return std::isfinite(latency) && latency > 0 ? latency : 0.0f;
}

AdFillPolicy AdsSdk::FillPolicy(AdFormat format) const {
    // A format's own setting replaces the shared one entirely: with ads.fill at never and
    // ads.fillBanner at always, only banners fill.
    const char* key = world.settings.Has(FillKey(format)) ? FillKey(format) : "ads.fill";
    std::string text = world.settings.GetString(key, "always");
    std::string error;
    if (auto policy = AdFillPolicy::Parse(text, error)) return *policy;
    // The last bad text is remembered so that one malformed setting is not logged again at each
    // load request.
    if (lastBadFill != text) {
        lastBadFill = text;
        Log::Error(std::string("Setting ") + key + ": " + error + "; filling every request");
    }
    return AdFillPolicy::Always();
}

// Settles the result when the load is requested; the callers only report it after the latency. A
// load requested before InitializeSdk therefore fails even if initialisation happens while it is
// pending.
bool AdsSdk::DecideLoad(AdFormat format, AdError& error) {
    // Counted before the checks, so requests that fail for another reason use up numbers too:
    // under failFirst:2, one request made before initialisation is number 1, the next gets no fill
    // and the third fills.
    int number = ++requestCounts[static_cast<int>(format)];
    if (!initialized) {
        error = {AdErrorCode::NotInitialized, "the SDK was not initialised"};
        return false;
    }
    if (DeviceQueries::InternetReachability(world.settings) == NetworkReachability::NotReachable) {
        error = {AdErrorCode::NoNetwork, "no network connection"};
        return false;
    }
    if (!FillPolicy(format).Fills(number)) {
        error = {AdErrorCode::NoFill, "no fill"};
        return false;
    }
    return true;
}

AdInfo AdsSdk::MakeInfo(const std::string& adUnitId, AdFormat format) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.format = FormatCode(format);
    info.revenue = world.settings.GetFloat("ads.revenuePerImpression", 0);
    return info;
}

void AdsSdk::Post(float delaySeconds, std::function<void()> call) {
    world.Sequences().InvokeRealTime(nullptr, "Ads SDK", delaySeconds, std::move(call));
}

// --- initialisation ---

void AdsSdk::SetSdkKey(const std::string& key) { sdkKey = key; }

void AdsSdk::InitializeSdk() {
    ENGINE_FAIL_IF(sdkKey.empty(), "Ads SDK: cannot initialise without an SDK key (setting ads.sdkKey)");
    if (initialized) return;
    initialized = true;
    Log::Info("Ads SDK: initialising with key " + engine::Settings::Shown("ads.sdkKey", sdkKey) + " on " +
              DeviceQueries::DeviceModel(world.settings) + ", Android API " +
              std::to_string(DeviceQueries::AndroidSdkLevel(world.settings)));
    Post(Latency(), [this] { OnSdkInitializedEvent.Raise(SdkConfiguration{}); });
}

// --- views ---

Status AdsSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    return CreateView(AdFormat::Banner, adUnitId, static_cast<int32_t>(position));
}
Status AdsSdk::ShowBanner(const std::string& adUnitId) {
    return SetViewVisible(AdFormat::Banner, adUnitId, true, "ShowBanner");
}
Status AdsSdk::HideBanner(const std::string& adUnitId) {
    return SetViewVisible(AdFormat::Banner, adUnitId, false, "HideBanner");
}
Status AdsSdk::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
    return MoveView(AdFormat::Banner, adUnitId, static_cast<int32_t>(position), "UpdateBannerPosition");
}
Status AdsSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    return CreateView(AdFormat::MRec, adUnitId, static_cast<int32_t>(position));
}
Status AdsSdk::ShowMRec(const std::string& adUnitId) { return SetViewVisible(AdFormat::MRec, adUnitId, true, "ShowMRec"); }
Status AdsSdk::HideMRec(const std::string& adUnitId) {
    return SetViewVisible(AdFormat::MRec, adUnitId, false, "HideMRec");
}
Status AdsSdk::UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) {
    return MoveView(AdFormat::MRec, adUnitId, static_cast<int32_t>(position), "UpdateMRecPosition");
}

Status AdsSdk::CreateView(AdFormat format, const std::string& adUnitId, int32_t position) {
    const char* operation = format == AdFormat::MRec ? "CreateMRec" : "CreateBanner";
    if (Status bad = CheckId(adUnitId, operation); !bad.ok()) return bad;
    if (Status bad = CheckPosition(position, operation); !bad.ok()) return bad;
    if (auto it = views.find(adUnitId); it != views.end()) {
        if (it->second.format != format)
            return Status::Error(std::string(operation) + ": ad unit " + Quoted(adUnitId) + " is already a " +
                                 FormatName(it->second.format));
        it->second.position = position;  // creating again only moves it, as the network's SDK does
        return {};
    }
    ViewState view;
    view.adUnitId = adUnitId;
    view.format = format;
    view.position = position;
    view.widthDp = format == AdFormat::MRec ? 300.0f : 320.0f;
    view.heightDp = format == AdFormat::MRec ? 250.0f : 50.0f;
    views.emplace(adUnitId, view);
    viewList.clear();
    for (const auto& [id, v] : views) viewList.push_back(&v);
    Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) + " created at " +
              std::string(PositionName(position)));
    LoadView(format, adUnitId);
    return {};
}

AdsSdk::ViewState* AdsSdk::RequireView(AdFormat format, const std::string& adUnitId, const char* operation,
                                       Status& status) {
    status = CheckId(adUnitId, operation);
    if (!status.ok()) return nullptr;
    auto it = views.find(adUnitId);
    if (it == views.end() || it->second.format != format) {
        status = Status::Error(std::string(operation) + ": no " + FormatName(format) + " was created for ad unit " +
                               Quoted(adUnitId));
        return nullptr;
    }
    return &it->second;
}

Status AdsSdk::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible, const char* operation) {
    Status status;
    ViewState* found = RequireView(format, adUnitId, operation, status);
    if (!found) return status;
    ViewState& view = *found;
    if (view.visible == visible) return {};
    view.visible = visible;
    Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) +
              (visible ? " shown at " + std::string(PositionName(view.position)) : std::string(" hidden")) +
              (visible && !view.loaded ? " (not loaded yet)" : ""));
    if (visible && view.loaded) {
        AdInfo info = MakeInfo(adUnitId, format);
        Post(0, [this, format, adUnitId, info] { ViewEvents(format).OnAdRevenuePaid.Raise(adUnitId, info); });
    }
    return {};
}

Status AdsSdk::MoveView(AdFormat format, const std::string& adUnitId, int32_t position, const char* operation) {
    Status status;
    ViewState* view = RequireView(format, adUnitId, operation, status);
    if (!view) return status;
    if (Status bad = CheckPosition(position, operation); !bad.ok()) return bad;
    view->position = position;
    return {};
}

void AdsSdk::LoadView(AdFormat format, const std::string& adUnitId) {
    auto found = views.find(adUnitId);
    ENGINE_FAIL_IF(found == views.end(), "Ads SDK: no view " + Quoted(adUnitId) + " to load");
    ViewState& view = found->second;
    view.loading = true;
    AdError error;
    bool fills = DecideLoad(format, error);
    Post(Latency(), [this, format, adUnitId, fills, error] {
        auto it = views.find(adUnitId);
        if (it == views.end()) return;
        ViewState& v = it->second;
        v.loading = false;
        AdInfo info = MakeInfo(adUnitId, format);
        if (fills) {
            v.loaded = true;
            ViewEvents(format).OnAdLoaded.Raise(adUnitId, info);
            if (v.visible) ViewEvents(format).OnAdRevenuePaid.Raise(adUnitId, info);
            return;
        }
        Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) +
                  " failed to load: " + error.message);
        ViewEvents(format).OnAdLoadFailed.Raise(adUnitId, error);
        // Views refresh themselves, as the network's SDK does.
        float retry = world.settings.GetFloat("ads.bannerRetrySeconds", 30);
        Post(std::isfinite(retry) && retry > 0 ? retry : 30.0f, [this, format, adUnitId] {
            auto again = views.find(adUnitId);
            if (again != views.end() && !again->second.loaded && !again->second.loading) LoadView(format, adUnitId);
        });
    });
}

const AdsSdk::ViewState* AdsSdk::FindView(const std::string& adUnitId) const {
    auto it = views.find(adUnitId);
    return it == views.end() ? nullptr : &it->second;
}

// False, with no event, for a view the player cannot see: unknown, hidden or not loaded.
bool AdsSdk::ClickAdView(const std::string& adUnitId) {
    auto it = views.find(adUnitId);
    if (it == views.end() || !it->second.visible || !it->second.loaded) return false;
    AdFormat format = it->second.format;
    AdInfo info = MakeInfo(adUnitId, format);
    Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) + " clicked");
    // A click counts as expanding the view as well; both events go out together, the collapse a
    // second later.
    Post(0, [this, format, adUnitId, info] {
        ViewEvents(format).OnAdClicked.Raise(adUnitId, info);
        ViewEvents(format).OnAdExpanded.Raise(adUnitId, info);
    });
    // The advertiser's page is "closed" again a moment later.
    Post(1, [this, format, adUnitId, info] { ViewEvents(format).OnAdCollapsed.Raise(adUnitId, info); });
    return true;
}

// --- full-screen ads ---

Status AdsSdk::LoadInterstitial(const std::string& adUnitId) { return LoadFullscreen(AdFormat::Interstitial, adUnitId); }
Status AdsSdk::LoadRewardedAd(const std::string& adUnitId) { return LoadFullscreen(AdFormat::Rewarded, adUnitId); }
Status AdsSdk::ShowInterstitial(const std::string& adUnitId) { return ShowFullscreen(AdFormat::Interstitial, adUnitId); }
Status AdsSdk::ShowRewardedAd(const std::string& adUnitId) { return ShowFullscreen(AdFormat::Rewarded, adUnitId); }

// True from a successful load until ShowFullscreen takes the ad.
bool AdsSdk::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = interstitials.find(adUnitId);
    return it != interstitials.end() && it->second.ready;
}

bool AdsSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = rewardeds.find(adUnitId);
    return it != rewardeds.end() && it->second.ready;
}

Status AdsSdk::LoadFullscreen(AdFormat format, const std::string& adUnitId) {
    if (Status bad = CheckId(adUnitId, format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial"); !bad.ok())
        return bad;
    auto& states = format == AdFormat::Rewarded ? rewardeds : interstitials;
    FullscreenState& state = states[adUnitId];
    if (state.loading || state.ready) return {};
    state.loading = true;
    AdError error;
    bool fills = DecideLoad(format, error);
    Post(Latency(), [this, format, adUnitId, fills, error] {
        auto& all = format == AdFormat::Rewarded ? rewardeds : interstitials;
        FullscreenState& s = all[adUnitId];
        s.loading = false;
        if (fills) {
            s.ready = true;
            RaiseFullscreenLoaded(format, adUnitId, MakeInfo(adUnitId, format));
        } else {
            Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) +
                      " failed to load: " + error.message);
            RaiseFullscreenLoadFailed(format, adUnitId, error);
        }
    });
    return {};
}

void AdsSdk::RaiseFullscreenLoaded(AdFormat format, const std::string& adUnitId, const AdInfo& info) {
    RaiseFullscreen(format, &InterstitialEvents::OnAdLoaded, &RewardedEvents::OnAdLoaded, adUnitId, info);
}

void AdsSdk::RaiseFullscreenLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) {
    if (format == AdFormat::Rewarded) Rewarded.OnAdLoadFailed.Raise(adUnitId, error);
    else Interstitial.OnAdLoadFailed.Raise(adUnitId, error);
}

// The two event structs are unrelated types, so the same event needs a member pointer into each;
// the format picks which is used.
void AdsSdk::RaiseFullscreen(AdFormat format, AdInfoEvent InterstitialEvents::*inter,
                             AdInfoEvent RewardedEvents::*rewarded, const std::string& adUnitId, const AdInfo& info) {
    if (format == AdFormat::Rewarded) (Rewarded.*rewarded).Raise(adUnitId, info);
    else (Interstitial.*inter).Raise(adUnitId, info);
}

// Posted, so that the handlers run after the failed show call has returned.
void AdsSdk::RaiseDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error) {
    AdInfo info = MakeInfo(adUnitId, format);
    Post(0, [this, format, adUnitId, error, info] {
        if (format == AdFormat::Rewarded) Rewarded.OnAdDisplayFailed.Raise(adUnitId, error, info);
        else Interstitial.OnAdDisplayFailed.Raise(adUnitId, error, info);
    });
}

Status AdsSdk::ShowFullscreen(AdFormat format, const std::string& adUnitId) {
    if (Status bad = CheckId(adUnitId, format == AdFormat::Rewarded ? "ShowRewardedAd" : "ShowInterstitial"); !bad.ok())
        return bad;
    auto& states = format == AdFormat::Rewarded ? rewardeds : interstitials;
    auto it = states.find(adUnitId);
    if (shown) {
        Log::Warning(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) +
                     " not shown: another full-screen ad is up");
        RaiseDisplayFailed(format, adUnitId, {AdErrorCode::FullscreenAdAlreadyShowing, "another ad is showing"});
        return {};  // reported through the event
    }
    if (it == states.end() || !it->second.ready) {
        Log::Warning(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(adUnitId) +
                     " not shown: none is loaded");
        RaiseDisplayFailed(format, adUnitId, {AdErrorCode::FullscreenAdNotReady, "no ad is ready"});
        return {};  // reported through the event
    }
    it->second.ready = false;
    float seconds = world.settings.GetFloat("ads.showSeconds", 5);
    if (!std::isfinite(seconds) || seconds < 0) seconds = 5;
    shown = std::make_unique<ShownAd>();
    shown->adUnitId = adUnitId;
    shown->format = format;
    shown->serial = ++showSerial;
    shown->shownFrame = world.clock.frameCount;
    shown->countdownEndsAt = world.clock.unscaledTimeExact + seconds;
    Log::Info(std::string("Ads SDK: showing ") + FormatName(format) + " " + Quoted(adUnitId) + " for " +
              std::to_string(static_cast<int>(std::ceil(seconds))) + " s");
    AdInfo info = MakeInfo(adUnitId, format);
    Post(0, [this, format, adUnitId, info] {
        RaiseFullscreen(format, &InterstitialEvents::OnAdDisplayed, &RewardedEvents::OnAdDisplayed, adUnitId, info);
        RaiseFullscreen(format, &InterstitialEvents::OnAdRevenuePaid, &RewardedEvents::OnAdRevenuePaid, adUnitId, info);
    });
    return {};
}

// The maximum covers the time between the end of the countdown and the UpdateShown that marks it
// done, when the difference is negative.
float AdsSdk::CountdownRemaining() const {
    if (!shown || shown->countdownDone) return 0;
    return static_cast<float>(std::max(0.0, shown->countdownEndsAt - world.clock.unscaledTimeExact));
}

// A click neither closes the ad nor stops the countdown.
bool AdsSdk::ClickFullscreenAd() {
    if (!shown) return false;
    AdInfo info = MakeInfo(shown->adUnitId, shown->format);
    AdFormat format = shown->format;
    std::string id = shown->adUnitId;
    Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(id) + " clicked");
    Post(0, [this, format, id, info] {
        RaiseFullscreen(format, &InterstitialEvents::OnAdClicked, &RewardedEvents::OnAdClicked, id, info);
    });
    return true;
}

bool AdsSdk::CloseFullscreenAd() {
    if (!shown) return false;
    CloseShown("closed by the player");
    return true;
}

// Requires a shown ad; both callers test for it. The fields are copied out first because reset()
// destroys the record.
void AdsSdk::CloseShown(const char* why) {
    AdFormat format = shown->format;
    std::string id = shown->adUnitId;
    // Serves the log only: the reward is posted by UpdateShown when the countdown ends, so an ad
    // closed before that gives none.
    bool rewardEarned = shown->countdownDone;
    shown.reset();
    Log::Info(std::string("Ads SDK: ") + FormatName(format) + " " + Quoted(id) + " " + why +
              (format == AdFormat::Rewarded && !rewardEarned ? " before the reward" : ""));
    AdInfo info = MakeInfo(id, format);
    Post(0, [this, format, id, info] {
        RaiseFullscreen(format, &InterstitialEvents::OnAdHidden, &RewardedEvents::OnAdHidden, id, info);
    });
}

void AdsSdk::UpdateShown() {
    // Skips the frame in which the ad was shown, so even with ads.showSeconds at 0 it stays up for
    // one Sync.
    if (!shown || shown->shownFrame >= world.clock.frameCount) return;
    double now = world.clock.unscaledTimeExact;
    // The tolerance absorbs floating-point rounding, so a deadline that falls on this frame does
    // not slip to the next.
    if (!shown->countdownDone && now + 1e-9 >= shown->countdownEndsAt) {
        shown->countdownDone = true;
        float autoClose = world.settings.GetFloat("ads.autoCloseSeconds", 2);
        // -1 means no automatic close, from a negative or non-finite setting. With the defaults an
        // ad shown at 10 s ends its countdown at 15 s and closes at 17 s.
        shown->closesAt = std::isfinite(autoClose) && autoClose >= 0 ? now + autoClose : -1;
        if (shown->format == AdFormat::Rewarded) {
            AdReward reward;
            reward.label = world.settings.GetString("ads.rewardLabel", reward.label);
            reward.amount = world.settings.GetInt("ads.rewardAmount", reward.amount);
            AdInfo info = MakeInfo(shown->adUnitId, shown->format);
            std::string id = shown->adUnitId;
            Log::Info("Ads SDK: rewarded video " + Quoted(id) + " watched to the end");
            Post(0, [this, id, reward, info] { Rewarded.OnAdReceivedReward.Raise(id, reward, info); });
        }
    }
    // With ads.autoCloseSeconds at 0 this closes the ad in the same call, after the reward was
    // posted.
    if (shown->countdownDone && shown->closesAt >= 0 && now + 1e-9 >= shown->closesAt) CloseShown("closed itself");
}

void AdsSdk::AfterLateUpdate() {
    UpdateShown();
    presenter->Sync(*this);
}

}  // namespace ads
