#include <gtest/gtest.h>

#include <functional>

#include "AdsTestWorld.h"
#include "platform/graphics/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/packages/ads/AdFillPolicy.h"
#include "platform/packages/ads/AdPresenter.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace ads;

TEST(AdFillPolicyTest, ModesDecideWhichRequestsFill) {
    struct Case {
        const char* text;
        std::vector<bool> firstSix;
    };
    // Requests are numbered from one, so every:3 fills requests 3 and 6, and failFirst:2 refuses 1
    // and 2, then fills from 3 on. A zero is legal after failFirst: but not after every:.
    const Case cases[] = {
        {"always", {true, true, true, true, true, true}},
        {"never", {false, false, false, false, false, false}},
        {"every:3", {false, false, true, false, false, true}},
        {"every:1", {true, true, true, true, true, true}},
        {"failFirst:2", {false, false, true, true, true, true}},
        {"failFirst:0", {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto policy = AdFillPolicy::Parse(c.text, error);
        ASSERT_TRUE(policy) << c.text << ": " << error;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(policy->Fills(i + 1), c.firstSix[i]) << c.text << " request " << i + 1;
    }
}

TEST(AdFillPolicyTest, MalformedModesAreRefusedWithAReason) {
    // Parsing is strict: the count after every: must be at least one, trailing characters as in
    // every:2x spoil it, and the words are case-sensitive.
    for (const char* text : {"", "sometimes", "every:0", "every:", "every:x", "failFirst:-1", "every:2x", "Always"}) {
        std::string error;
        EXPECT_FALSE(AdFillPolicy::Parse(text, error)) << text;
        EXPECT_NE(error.find(text), std::string::npos) << "the message names the value: " << error;
    }
}

class AdsSdkTest : public ::testing::Test {
protected:
    // Overrides win over the defaults of MakeAdsWorld, so a test names just the settings it
    // changes. The key goes in before InitializeSdk, which refuses to initialise without one; a
    // test that needs the uninitialised state builds its world directly.
    void Make(std::initializer_list<std::string> overrides = {}) {
        world = adstest::MakeAdsWorld(overrides);
        sdk = &world->System<AdsSdk>();
        sdk->SetSdkKey("k");
        sdk->InitializeSdk();
    }
    std::unique_ptr<engine::World> world;
    // Borrowed from world, so it dangles once world is reset or replaced, until Make fetches it
    // again.
    AdsSdk* sdk = nullptr;
};

TEST_F(AdsSdkTest, AHandlerWhoseOwnerWasDestroyedIsNotRaised) {
    Make();
    engine::GameObject* menu = world->CreateGameObject("Menu");
    int ownerHeard = 0, unownedHeard = 0;
    sdk->Interstitial.OnAdLoaded.Subscribe(*menu, [&](const std::string&, const AdInfo&) { ++ownerHeard; });
    sdk->Interstitial.OnAdLoaded.Subscribe([&](const std::string&, const AdInfo&) { ++unownedHeard; });
    ASSERT_TRUE(sdk->LoadInterstitial("inter").ok());
    world->DestroyImmediate(menu);  // gone before the answer arrives
    world->RunFor(1);
    EXPECT_EQ(unownedHeard, 1);
    EXPECT_EQ(ownerHeard, 0);
    EXPECT_EQ(sdk->Interstitial.OnAdLoaded.HandlerCount(), 1);
}

TEST_F(AdsSdkTest, LoadAnswersAfterRealTimeLatencyWhilePaused) {
    Make({"ads.latencySeconds=1"});
    int loaded = 0;
    sdk->Interstitial.OnAdLoaded.Subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
    // Game time nearly stops, so a load timed by it would not finish within this test. In real
    // time, 50 frames are about 0.83 s of the 1 s latency and 70 are about 1.17 s.
    world->clock.timeScale = 0.00001f;
    sdk->LoadInterstitial("inter");
    world->RunFrames(50);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    world->RunFrames(20);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
}

TEST_F(AdsSdkTest, FailedLoadsReportWhy) {
    struct Case {
        const char* setting;
        AdErrorCode code;
    };
    // The first case overrides the reachable network of the defaults. The second leaves ads.fill
    // at always, which shows that the per-format setting takes precedence.
    for (const Case& c : {Case{"network.reachable=false", AdErrorCode::NoNetwork},
                          Case{"ads.fillRewarded=never", AdErrorCode::NoFill}}) {
        Make({c.setting});
        std::vector<AdErrorCode> codes;
        sdk->Rewarded.OnAdLoadFailed.Subscribe([&](const std::string&, const AdError& e) { codes.push_back(e.code); });
        sdk->LoadRewardedAd("video");
        world->RunFrames(2);
        EXPECT_EQ(codes, std::vector<AdErrorCode>{c.code}) << c.setting;
        EXPECT_FALSE(sdk->IsRewardedAdReady("video"));
        // The subscription holds a reference to codes, which dies with this iteration, so the
        // world goes first. Make sets sdk afresh on the next pass.
        world.reset();
    }
}

TEST_F(AdsSdkTest, LoadsBeforeInitialisationFail) {
    world = adstest::MakeAdsWorld();
    sdk = &world->System<AdsSdk>();
    engine::LogCapture log;
    sdk->InitializeSdk();  // no key
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(log.Contains("Ads SDK: cannot initialise without an SDK key (setting ads.sdkKey)"));
    // Starts at a code other than the expected one, so the check fails if the event never comes.
    AdErrorCode code = AdErrorCode::NoFill;
    sdk->Interstitial.OnAdLoadFailed.Subscribe([&](const std::string&, const AdError& e) { code = e.code; });
    sdk->LoadInterstitial("inter");
    world->RunFrames(2);
    EXPECT_EQ(code, AdErrorCode::NotInitialized);
}

TEST_F(AdsSdkTest, RewardComesOnlyWhenTheVideoIsWatchedToTheEnd) {
    Make({"ads.showSeconds=2", "ads.autoCloseSeconds=-1"});
    int rewards = 0, hidden = 0;
    sdk->Rewarded.OnAdReceivedReward.Subscribe([&](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });
    sdk->Rewarded.OnAdHidden.Subscribe([&](const std::string&, const AdInfo&) { ++hidden; });

    // Closed half-way: hidden, no reward.
    sdk->LoadRewardedAd("video");
    world->RunFrames(2);
    sdk->ShowRewardedAd("video");
    ASSERT_NE(sdk->Shown(), nullptr);
    // About 1 s of the 2 s video, so closing here comes before the reward is earned.
    world->RunFrames(60);
    EXPECT_TRUE(sdk->CloseFullscreenAd());
    world->RunFrames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hidden, 1);

    // Watched: the reward, and the ad stays up until closed (auto close off).
    sdk->LoadRewardedAd("video");
    world->RunFrames(2);
    sdk->ShowRewardedAd("video");
    world->RunFrames(2 * 60 + 3);
    EXPECT_EQ(rewards, 1);
    EXPECT_NE(sdk->Shown(), nullptr);
    EXPECT_TRUE(sdk->CloseFullscreenAd());
    world->RunFrames(2);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsSdkTest, ShowingWhenNotReadyOrOverAnotherAdFailsToDisplay) {
    Make({"ads.showSeconds=5"});
    std::vector<AdErrorCode> failures;
    sdk->Interstitial.OnAdDisplayFailed.Subscribe(
        [&](const std::string&, const AdError& e, const AdInfo&) { failures.push_back(e.code); });
    // Nothing is loaded yet, so this gives the first failure; the second comes from the
    // interstitial shown over the video. The 5 s show time keeps the video up through the frames
    // that follow.
    sdk->ShowInterstitial("inter");
    sdk->LoadInterstitial("inter");
    sdk->LoadRewardedAd("video");
    world->RunFrames(2);
    sdk->ShowRewardedAd("video");
    sdk->ShowInterstitial("inter");
    world->RunFrames(2);
    EXPECT_EQ(failures, (std::vector<AdErrorCode>{AdErrorCode::FullscreenAdNotReady,
                                                  AdErrorCode::FullscreenAdAlreadyShowing}));
    EXPECT_TRUE(sdk->IsInterstitialReady("inter")) << "a refused show keeps the loaded ad";
}

TEST_F(AdsSdkTest, ContractViolationsFailWithTheirReasonAndChangeNothing) {
    Make();
    ASSERT_TRUE(sdk->CreateBanner("banner", BannerPosition::TopCenter).ok());
    const struct {
        std::function<engine::Status()> call;
        const char* error;
    } cases[] = {
        {[&] { return sdk->CreateBanner("", BannerPosition::TopLeft); }, "CreateBanner: the ad unit id is empty"},
        {[&] { return sdk->ShowBanner("never-created"); }, "ShowBanner: no banner was created for ad unit 'never-created'"},
        {[&] { return sdk->ShowMRec("banner"); }, "ShowMRec: no medium rectangle was created for ad unit 'banner'"},
        {[&] { return sdk->UpdateBannerPosition("banner", static_cast<BannerPosition>(9)); },
         "UpdateBannerPosition: position 9 is outside 0..8"},
        {[&] { return sdk->CreateMRec("banner", AdViewPosition::Centered); },
         "CreateMRec: ad unit 'banner' is already a banner"},
        {[&] { return sdk->LoadInterstitial(""); }, "LoadInterstitial: the ad unit id is empty"},
        {[&] { return sdk->ShowRewardedAd(""); }, "ShowRewardedAd: the ad unit id is empty"},
    };
    for (const auto& c : cases) {
        engine::Status status = c.call();
        EXPECT_FALSE(status.ok()) << c.error;
        EXPECT_EQ(status.ErrorText(), c.error);
    }
    const AdsSdk::ViewState* view = sdk->FindView("banner");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->position, static_cast<int32_t>(BannerPosition::TopCenter));
    EXPECT_FALSE(view->visible);
}

TEST_F(AdsSdkTest, AFailedBannerTriesAgainLater) {
    // Request 1 fails at once and the retry is due 1 s later: 30 frames fall short of it, 70 pass
    // it. CreateBanner issues the first request by itself, so two are counted in all.
    Make({"ads.fillBanner=failFirst:1", "ads.bannerRetrySeconds=1"});
    int loaded = 0;
    sdk->Banner.OnAdLoaded.Subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
    sdk->CreateBanner("banner", BannerPosition::BottomCenter);
    world->RunFrames(30);
    EXPECT_EQ(loaded, 0);
    world->RunFrames(40);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(sdk->LoadRequestCount(AdFormat::Banner), 2);
}

TEST_F(AdsSdkTest, ABadFillSettingIsReportedAndEveryRequestFills) {
    engine::LogCapture log;
    Make({"ads.fill=sometimes"});
    sdk->LoadInterstitial("inter");
    world->RunFrames(2);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    EXPECT_EQ(log.Count("Setting ads.fill: 'sometimes' is not a fill mode"), 1);
}

TEST_F(AdsSdkTest, TheFullScreenPanelCountsDownAndItsCloseButtonEndsTheAd) {
    Make({"ads.showSeconds=3", "ads.autoCloseSeconds=-1"});
    int rewards = 0, hidden = 0;
    sdk->Rewarded.OnAdReceivedReward.Subscribe([&](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });
    sdk->Rewarded.OnAdHidden.Subscribe([&](const std::string&, const AdInfo&) { ++hidden; });
    sdk->LoadRewardedAd("video");
    world->RunFrames(2);
    sdk->ShowRewardedAd("video");
    world->RunFrames(2);
    AdPresenter& presenter = sdk->Presenter();
    ASSERT_NE(presenter.FullscreenPanel(), nullptr);
    EXPECT_TRUE(presenter.FullscreenPanel()->activeInHierarchy());
    // About 0.03 s has passed, leaving 2.97 s, so the text does not simply cut off the fraction;
    // 60 frames later about 1.97 s shows as 2.
    EXPECT_EQ(presenter.CountdownText()->text, "Reward in 3 s");
    world->RunFrames(60);
    EXPECT_EQ(presenter.CountdownText()->text, "Reward in 2 s");

    // The player taps X as a finger would: the ad ends early, without the reward.
    ASSERT_TRUE(world->System<engine::UISystem>().Click(*presenter.CloseButton()));
    world->RunFrames(2);
    EXPECT_EQ(sdk->Shown(), nullptr);
    EXPECT_FALSE(presenter.FullscreenPanel()->activeInHierarchy());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsSdkTest, AVisibleLoadedBannerIsAStripAtItsPositionAndTakesClicks) {
    Make({"device.screenDensity=1.5"});
    engine::Screen::SetWindowSize(1280, 720);
    world->System<engine::UISystem>().SetScreenSize({1280, 720});
    int clicks = 0;
    sdk->Banner.OnAdClicked.Subscribe([&](const std::string&, const AdInfo&) { ++clicks; });
    sdk->CreateBanner("banner", BannerPosition::BottomRight);
    sdk->ShowBanner("banner");
    world->RunFrames(3);
    engine::GameObject* strip = sdk->Presenter().ViewStrip("banner");
    ASSERT_NE(strip, nullptr);
    engine::UIRect rect = strip->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.min.x, 1280 - 480);
    EXPECT_FLOAT_EQ(rect.min.y, 720 - 75);
    EXPECT_FLOAT_EQ(rect.width(), 480);
    ASSERT_TRUE(world->System<engine::UISystem>().Click(*strip));
    world->RunFrames(2);
    EXPECT_EQ(clicks, 1);
    sdk->HideBanner("banner");
    world->Step();
    EXPECT_FALSE(strip->activeSelf());
}
