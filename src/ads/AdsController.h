#pragma once
// The one object that talks to the ads SDK. It lives for the whole run
// (moved to the scene that survives loads), initialises the SDK, keeps one
// banner and one medium-rectangle view, keeps an interstitial and a rewarded
// video loaded (reloading after every show, retrying failed loads after 2, 4,
// 8 ... 64 s of game time, the count shared by both kinds and reset by any
// successful load), draws a black backdrop behind visible views and hands a
// rewarded video's reward to the event list of the button that asked for it.
//
// Instance() always yields a controller: the holder of the slot, else one
// already in a loaded scene, else a new one from the "AdsController"
// template. A second controller destroys its own object at creation and
// never starts the SDK. Existing() asks without creating.
//
// Decisions:
// - The SDK key and the ad-unit ids are settings (ads.sdkKey, ads.bannerId,
//   ads.mrecId, ads.interstitialId, ads.rewardedId), read at creation for
//   every field the template leaves empty. The key is held as a SecretString
//   and never logged or shown.
// - A view asked for before the SDK is started (a menu's Start can run
//   before the controller's) is remembered and shown once its view exists.
// - The backdrop of a view that has not loaded (size still 0) is not drawn,
//   so an offline run shows no stray black box.
// - The backdrop is drawn by two black images on a canvas of the controller
//   (screen pixels, just below the SDK's own overlay), laid out in the GUI
//   pass for the UI's screen size.
// - A failed SDK call (a broken contract: an empty ad unit id, a view never
//   created) is logged with the operation's name and the game goes on.
#include <optional>
#include <string>

#include "ads/InterstitialFrame.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/packages/ads/AdPositions.h"
#include "platform/packages/ads/SecretString.h"

namespace engine {
class Image;
}

namespace game {

class AdsController : public engine::Component {
public:
    // Screen pixels, origin at the top left.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    static AdsController* Instance();
    // The live controller, or null; never creates one.
    static AdsController* Existing();
    // Does nothing: calling it through Instance() makes sure the controller exists.
    void Initialize() {}

    // --- designer settings ---
    ads::SecretString SdkKey;
    std::string BannerID, NativeBannerID, InterstitialID, RewardedVideoID;
    ads::BannerPosition _BannerPostions = ads::BannerPosition::TopCenter;
    ads::AdViewPosition _NativeBannerPostions = ads::AdViewPosition::BottomLeft;
    engine::Ref<engine::GameObject> _LoadingScreen;
    engine::Ref<engine::GameObject> _nativeLeftSpace, _nativeRightSpace;
    engine::Ref<engine::GameObject> _bannerLeftSpace, _bannerCenterSpace, _bannerRightSpace;
    engine::Ref<engine::GameObject> _bannerCp;
    std::string tex;  // sprite of the backdrop; empty: plain black
    float heightPadding = 15;
    float widthPadding = 30;

    // --- state ---
    engine::EventList OnUserEarnedRewardEvent;
    int retryAttempt = 0;
    bool showBannerAdBG = false;
    bool showNativeAdBG = false;
    float height = 0, width = 0;
    float Native_height = 0, Native_width = 0;

    void Awake() override;
    void Start() override;
    void OnGuiPass() override;

    // --- operations ---
    bool IsInternetAvailable() const;
    void ShowBanner(ads::BannerPosition position);
    void HideBanner();
    void ShowBannerNative(ads::AdViewPosition position);
    void HideBannerNative();
    void ActiveNativeBannerSpace(int i);
    void UnActiveNativeBannerSpace();
    void UnActiveAllBannerSpace();
    void ShowBlackBG() { showBannerAdBG = true; }
    void HideBlackBG() { showBannerAdBG = false; }
    void ShowNativeBG() { showNativeAdBG = true; }
    void HideNativeBG() { showNativeAdBG = false; }
    void BannerCpActiveUnActive(bool isActive);
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedAd();
    bool isRewaredVideo() const;
    void ShowRewaredVideo();
    // Starts ShowRewardsVideo with the reward to grant.
    void WatchVideoFunc(const engine::EventList& uevent);
    void ActiveUnActiveLoadingScreen(bool isActive);

    // The interstitial as every placement frames it: when a manager exists and
    // the device is online, its loading screen, 2 s, the interstitial (if one
    // is loaded), `hideAfter` s, the screen hidden; offline nothing at all.
    // Waits in real time unless `realTime` is false. Await it from a sequence
    // of the caller; `frame`, when given, must outlive the sequence.
    static engine::Sequence FramedInterstitial(float hideAfter, bool realTime = true,
                                               InterstitialFrame* frame = nullptr);

    // Real time: nothing (no reward) when no video is ready; else the loading
    // screen for 3 s, the video with `uevent` as its reward, 1 s, screen off.
    engine::Sequence ShowRewardsVideo(engine::EventList uevent);

    // Where the backdrop of a view of that size goes on a screen of that size;
    // none for the centre row (3, 4, 5) and for positions outside 0..8.
    static std::optional<Rect> BackdropRect(int32_t position, float viewWidth, float viewHeight, float widthPad,
                                            float heightPad, int screenWidth, int screenHeight);
    // What the last GUI pass drew; none when nothing was.
    std::optional<Rect> bannerBackdrop, nativeBackdrop;
    // Whether the SDK was started by this controller.
    bool IsSdkStarted() const { return sdkStarted; }

private:
    void InitAds();
    void MakeBackdrops();
    void PlaceBackdrop(const engine::Ref<engine::Image>& image, const std::optional<Rect>& rect);
    void RetryLoad(const char* name, void (AdsController::*load)());
    void SetActive(const engine::Ref<engine::GameObject>& panel, bool active);

    bool sdkStarted = false;
    bool bannerWanted = false;  // a banner show was asked for
    bool nativeWanted = false;
    engine::Ref<engine::Image> bannerBackdropImage, nativeBackdropImage;
};

}  // namespace game
