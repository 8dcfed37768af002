#include "ads/AdsController.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"
#include "platform/packages/ads/AdPresenter.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/packages/ads/DeviceQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace game {
namespace {

constexpr const char* kTemplate = "AdsController";
// The 3 seconds named here match the first wait in ShowRewardsVideo; change them together.
constexpr const char* kRewardLoadingText = "Rewarded Video Loading Please Wait 3 Sec...";
constexpr const char* kInterstitialLoadingText = "Advertisment Loading ......";
// Just below the ads SDK's overlay, so a view is drawn over its backdrop.
constexpr int kBackdropSortingOrder = 31999;

// True when an SDK call worked; its failure is logged with the operation's name.
bool Succeeded(const char* operation, const Status& status,
               const engine::SourceLocation& where = engine::SourceLocation::Here()) {
    if (status.ok()) return true;
    LogFailure(std::string("AdsController.") + operation + ": " + status.ErrorText(), where);
    return false;
}

// Takes the raw number because an enum field can hold a value outside its named ones. Callers
// check before they assign anything, which is what makes "nothing changed" in the message true.
bool ValidPosition(int32_t position, const char* operation) {
    if (ads::IsValidPosition(position)) return true;
    Log::Error(std::string("AdsController.") + operation + ": position " + std::to_string(position) +
               " is outside 0..8; nothing changed");
    return false;
}

// A value already in the field wins over the setting. Without a current world the field stays
// empty, and the load methods then log the missing id.
void FillFromSetting(std::string& field, const char* key) {
    if (field.empty())
        if (World* w = World::Current()) field = w->settings.GetString(key);
}

ads::AdsSdk& Sdk(const Component& c) { return c.world().System<ads::AdsSdk>(); }

detail::WaitAwaiter Wait(float seconds, bool realTime) {
    return realTime ? RealSeconds(seconds) : GameSeconds(seconds);
}

}  // namespace

// Returns the holder or null and never creates one. Code that resumes late, such as a sequence
// after a wait, uses this so that it doesn't bring a new controller to life.
AdsController* AdsController::Existing() { return Singleton<AdsController>::Instance(); }

// Tries the current holder, then one placed in the world, then builds one from the template.
// Returns null when there is no current world, so callers must check.
AdsController* AdsController::Instance() {
    if (AdsController* held = Singleton<AdsController>::Instance()) return held;
    World* w = World::Current();
    if (!w) return nullptr;
    // One placed in a scene that is being activated may be asked for before its own Awake.
    if (AdsController* placed = w->FindObjectOfType<AdsController>()) {
        // This settles only who the instance is. Its ids and backdrops are still missing until its
        // own Awake has run.
        Singleton<AdsController>::Claim(*placed);
        return Singleton<AdsController>::Instance();
    }
    return Singleton<AdsController>::GetOrCreate(kTemplate);
}

void AdsController::Awake() {
    // A duplicate leaves here without ids or backdrops; Start then keeps it away from the SDK.
    if (!Singleton<AdsController>::ClaimPersistent(*this)) return;
    // The key has its own type and so can't go through FillFromSetting. It stays wrapped until
    // InitAds reveals it to the SDK.
    if (SdkKey.empty()) SdkKey = ads::SecretString(world().settings.GetString("ads.sdkKey"));
    FillFromSetting(BannerID, "ads.bannerId");
    FillFromSetting(NativeBannerID, "ads.mrecId");
    FillFromSetting(InterstitialID, "ads.interstitialId");
    FillFromSetting(RewardedVideoID, "ads.rewardedId");
    MakeBackdrops();
}

// Builds a canvas under the controller with one unit per screen pixel, the unit BackdropRect works
// in. Both images start inactive, and OnGUI switches them on once there is a rectangle to cover.
void AdsController::MakeBackdrops() {
    GameObject* holder = world().CreateGameObject("AdBackdrop", gameObject().scene());
    holder->transform().SetParent(&transform(), false);
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1;
    canvas->sortingOrder = kBackdropSortingOrder;
    auto make = [&](const char* name) {
        GameObject* object = world().CreateGameObject(name, holder->scene());
        object->transform().SetParent(&holder->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 1);  // top left, as the rectangles are given
        auto* image = object->AddComponent<Image>();
        image->color = Color{0, 0, 0, 1};
        image->sprite = tex;
        // The backdrop is decoration and must not take clicks from the UI around it.
        image->raycastTarget = false;
        object->SetActive(false);
        return Ref<Image>(image);
    };
    bannerBackdropImage = make("BannerBackdrop");
    nativeBackdropImage = make("NativeBackdrop");
}

void AdsController::Start() {
    // A duplicate is destroyed at the end of the frame; it must not start a second SDK session.
    if (Existing() != this) return;
    InitAds();
}

void AdsController::InitAds() {
    ads::AdsSdk& sdk = Sdk(*this);
    sdk.OnSdkInitializedEvent.Subscribe([](const ads::SdkConfiguration&) {});
    sdk.SetSdkKey(SdkKey.Reveal());
    sdk.InitializeSdk();
    sdkStarted = true;

    sdk.Banner.OnAdLoaded.Subscribe(*this, [this](const std::string&, const ads::AdInfo&) {
        float density = ads::DeviceQueries::ScreenDensity();
        height = density * 50;
        width = density * 320;
    });
    if (Succeeded("InitAds (banner)", sdk.CreateBanner(BannerID, _BannerPostions)) && bannerWanted)
        Succeeded("InitAds (banner)", sdk.ShowBanner(BannerID));

    sdk.MRec.OnAdLoaded.Subscribe(*this, [this](const std::string&, const ads::AdInfo&) {
        float density = ads::DeviceQueries::ScreenDensity();
        Native_height = density * 250;
        Native_width = density * 300;
    });
    if (Succeeded("InitAds (medium rectangle)", sdk.CreateMRec(NativeBannerID, _NativeBannerPostions)) &&
        nativeWanted)
        Succeeded("InitAds (medium rectangle)", sdk.ShowMRec(NativeBannerID));

    // Clicks, revenue, display and expand events are not used by the game.
    sdk.Interstitial.OnAdLoaded.Subscribe(*this, [this](const std::string&, const ads::AdInfo&) { retryAttempt = 0; });
    sdk.Interstitial.OnAdLoadFailed.Subscribe(*this, [this](const std::string&, const ads::AdError&) {
        RetryLoad("LoadInterstitial", &AdsController::LoadInterstitial);
    });
    sdk.Interstitial.OnAdHidden.Subscribe(*this,
                                          [this](const std::string&, const ads::AdInfo&) { LoadInterstitial(); });
    sdk.Interstitial.OnAdDisplayFailed.Subscribe(
        *this, [this](const std::string&, const ads::AdError&, const ads::AdInfo&) { LoadInterstitial(); });
    LoadInterstitial();

    sdk.Rewarded.OnAdLoaded.Subscribe(*this, [this](const std::string&, const ads::AdInfo&) { retryAttempt = 0; });
    sdk.Rewarded.OnAdLoadFailed.Subscribe(*this, [this](const std::string&, const ads::AdError&) {
        RetryLoad("LoadRewardedAd", &AdsController::LoadRewardedAd);
    });
    sdk.Rewarded.OnAdHidden.Subscribe(*this, [this](const std::string&, const ads::AdInfo&) { LoadRewardedAd(); });
    sdk.Rewarded.OnAdDisplayFailed.Subscribe(
        *this, [this](const std::string&, const ads::AdError&, const ads::AdInfo&) { LoadRewardedAd(); });
    sdk.Rewarded.OnAdReceivedReward.Subscribe(*this, [this](const std::string&, const ads::AdReward&,
                                                            const ads::AdInfo&) {
        Log::Info("The rewarded ad displayed and the user should receive the reward");
        // A copy: the reward may start another video, which replaces the list.
        EventList reward = OnUserEarnedRewardEvent;
        reward.Invoke();
    });
    LoadRewardedAd();
}

// The delay doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 seconds. Capping the
// exponent at 6 holds it at 64 from the sixth failure on.
void AdsController::RetryLoad(const char* name, void (AdsController::*load)()) {
    ++retryAttempt;
    float delay = std::pow(2.0f, static_cast<float>(std::min(6, retryAttempt)));
    Invoke(name, delay, [this, load] { (this->*load)(); });
}

bool AdsController::IsInternetAvailable() const { return ads::DeviceQueries::IsInternetReachable(); }

// An unassigned or vanished panel is skipped, so a scene need not provide every space.
void AdsController::SetActive(const Ref<GameObject>& panel, bool active) {
    if (GameObject* p = panel.Get()) p->SetActive(active);
}

void AdsController::ShowBanner(ads::BannerPosition position) {
    if (!ValidPosition(static_cast<int32_t>(position), "ShowBanner")) return;
    _BannerPostions = position;
    bannerWanted = true;
    if (sdkStarted)
        if (ads::AdsSdk& sdk = Sdk(*this); Succeeded("ShowBanner", sdk.UpdateBannerPosition(BannerID, position)))
            Succeeded("ShowBanner", sdk.ShowBanner(BannerID));
    showBannerAdBG = true;
}

void AdsController::HideBanner() {
    UnActiveAllBannerSpace();
    bannerWanted = false;
    if (sdkStarted) Succeeded("HideBanner", Sdk(*this).HideBanner(BannerID));
    showBannerAdBG = false;
}

void AdsController::ShowBannerNative(ads::AdViewPosition position) {
    if (!ValidPosition(static_cast<int32_t>(position), "ShowBannerNative")) return;
    if (position == ads::AdViewPosition::BottomLeft || position == ads::AdViewPosition::BottomRight)
        UnActiveNativeBannerSpace();
    _NativeBannerPostions = position;
    nativeWanted = true;
    if (sdkStarted)
        if (ads::AdsSdk& sdk = Sdk(*this);
            Succeeded("ShowBannerNative", sdk.UpdateMRecPosition(NativeBannerID, position)))
            Succeeded("ShowBannerNative", sdk.ShowMRec(NativeBannerID));
    showNativeAdBG = true;
    HideBanner();  // the two never show together
}

void AdsController::HideBannerNative() {
    UnActiveNativeBannerSpace();
    nativeWanted = false;
    if (sdkStarted) Succeeded("HideBannerNative", Sdk(*this).HideMRec(NativeBannerID));
    showNativeAdBG = false;
    ShowBanner(_BannerPostions);
}

// 0 picks the left space and any other number the right. Both are switched off first, so at most
// one stays on.
void AdsController::ActiveNativeBannerSpace(int i) {
    UnActiveNativeBannerSpace();
    SetActive(i != 0 ? _nativeRightSpace : _nativeLeftSpace, true);
}

void AdsController::UnActiveNativeBannerSpace() {
    SetActive(_nativeLeftSpace, false);
    SetActive(_nativeRightSpace, false);
}

void AdsController::UnActiveAllBannerSpace() {
    SetActive(_bannerLeftSpace, false);
    SetActive(_bannerCenterSpace, false);
    SetActive(_bannerRightSpace, false);
}

void AdsController::BannerCpActiveUnActive(bool isActive) { SetActive(_bannerCp, isActive); }

void AdsController::LoadInterstitial() {
    if (InterstitialID.empty()) {
        Log::Error("AdsController.LoadInterstitial: no interstitial ad unit id (setting ads.interstitialId)");
        return;
    }
    Succeeded("LoadInterstitial", Sdk(*this).LoadInterstitial(InterstitialID));
}

void AdsController::ShowInterstitial() {
    ads::AdsSdk& sdk = Sdk(*this);
    if (!InterstitialID.empty() && sdk.IsInterstitialReady(InterstitialID))
        Succeeded("ShowInterstitial", sdk.ShowInterstitial(InterstitialID));
}

void AdsController::LoadRewardedAd() {
    if (RewardedVideoID.empty()) {
        Log::Error("AdsController.LoadRewardedAd: no rewarded ad unit id (setting ads.rewardedId)");
        return;
    }
    Succeeded("LoadRewardedAd", Sdk(*this).LoadRewardedAd(RewardedVideoID));
}

bool AdsController::isRewaredVideo() const {
    return !RewardedVideoID.empty() && Sdk(*this).IsRewardedAdReady(RewardedVideoID);
}

void AdsController::ShowRewaredVideo() {
    if (!isRewaredVideo()) return;
    Succeeded("ShowRewaredVideo", Sdk(*this).ShowRewardedAd(RewardedVideoID));
}

void AdsController::WatchVideoFunc(const EventList& uevent) { StartSequence("ShowRewardsVideo", ShowRewardsVideo(uevent)); }

Sequence AdsController::ShowRewardsVideo(EventList uevent) {
    if (!isRewaredVideo()) co_return;
    ActiveUnActiveLoadingScreen(true);
    co_await RealSeconds(3);
    OnUserEarnedRewardEvent = uevent;
    ShowRewaredVideo();
    co_await RealSeconds(1);
    ActiveUnActiveLoadingScreen(false);
}

// Raises the loading screen, shows the ad after 2 seconds and lowers the screen hideAfter seconds
// later: with 1, at second 3. Offline it ends at once and leaves frame untouched. A non-null frame
// must outlive the sequence, which writes to it after the waits.
Sequence AdsController::FramedInterstitial(float hideAfter, bool realTime, InterstitialFrame* frame) {
    AdsController* ads = Existing();
    if (!ads || !ads->IsInternetAvailable()) co_return;
    ads->SetActive(ads->_LoadingScreen, true);
    if (frame) frame->loadingScreenUp = true;
    co_await Wait(2, realTime);
    // The controller may have been destroyed during the wait, so the pointer is fetched again each
    // time.
    if ((ads = Existing())) ads->ShowInterstitial();
    co_await Wait(hideAfter, realTime);
    if ((ads = Existing())) ads->SetActive(ads->_LoadingScreen, false);
    if (frame) frame->loadingScreenUp = false;
}

// Hiding puts the interstitial text back, because FramedInterstitial only switches the panel on
// and relies on the text already there. The message must sit on the first child; otherwise just
// the panel changes.
void AdsController::ActiveUnActiveLoadingScreen(bool isActive) {
    GameObject* screen = _LoadingScreen.Get();
    if (!screen) return;
    screen->SetActive(isActive);
    if (screen->transform().childCount() == 0) return;
    if (Text* message = screen->transform().GetChild(0)->GetComponent<Text>())
        message->text = isActive ? kRewardLoadingText : kInterstitialLoadingText;
}

// Positions run row by row from the top left; the middle row, 3 to 5, gets no backdrop. Position 7
// with a 960 by 150 view, padding 20 and 10 and a 1080 by 1920 screen gives width 980, height 160,
// x = 540 - 480 - 10 = 50 and y = 1920 - 150 - 10 = 1760, measured down from the top.
std::optional<AdsController::Rect> AdsController::BackdropRect(int32_t position, float viewWidth, float viewHeight,
                                                               float widthPad, float heightPad, int screenWidth,
                                                               int screenHeight) {
    if (!ads::IsValidPosition(position) || (position >= 3 && position <= 5)) return std::nullopt;
    Rect r;
    r.width = viewWidth + widthPad;
    r.height = viewHeight + heightPad;
    int column = position % 3;  // 0 left, 1 centre, 2 right
    if (column == 0) r.x = 0;
    else if (column == 1) r.x = static_cast<float>(screenWidth / 2) - viewWidth / 2 - widthPad / 2;
    else r.x = static_cast<float>(screenWidth) - viewWidth - widthPad;
    r.y = position <= 2 ? 0 : static_cast<float>(screenHeight) - viewHeight - heightPad;
    return r;
}

void AdsController::PlaceBackdrop(const Ref<Image>& image, const std::optional<Rect>& rect) {
    Image* i = image.Get();
    if (!i) return;
    GameObject& object = i->gameObject();
    if (rect) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            // The rectangle's y grows downwards and the anchored position upwards, so 1760 becomes
            // -1760.
            rt->anchoredPosition = {rect->x, -rect->y};
            rt->sizeDelta = {rect->width, rect->height};
        }
        i->sprite = tex;
    }
    // Switches the object only when its state differs, as this runs on every OnGUI call.
    if (object.activeSelf() != rect.has_value()) object.SetActive(rect.has_value());
}

void AdsController::OnGuiPass() {
    Vector2 screen = world().System<UISystem>().ScreenSize();
    int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    bannerBackdrop.reset();
    nativeBackdrop.reset();
    // Sizes are in device pixels, as the SDK draws its views; the UI may render smaller.
    const float k = ads::AdPresenter::UiPixelsPerDevicePixel(world());
    if (showBannerAdBG && width > 0)
        bannerBackdrop = BackdropRect(static_cast<int32_t>(_BannerPostions), width * k, height * k, widthPadding * k,
                                      heightPadding * k, w, h);
    if (showNativeAdBG && Native_width > 0)
        nativeBackdrop = BackdropRect(static_cast<int32_t>(_NativeBannerPostions), Native_width * k, Native_height * k,
                                      widthPadding * k, heightPadding * k, w, h);
    PlaceBackdrop(bannerBackdropImage, bannerBackdrop);
    PlaceBackdrop(nativeBackdropImage, nativeBackdrop);
}

}  // namespace game
