#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "ads/AdsController.h"
#include "platform/graphics/Screen.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/packages/ads/AdsSdk.h"

using namespace engine;
using game::AdsController;

namespace {

// Stands in for a menu or the game state manager: the frame, then its panel.
class Framer : public Component {
public:
    bool panelShown = false;
    game::InterstitialFrame frame;
    Sequence ShowIntersAds(bool realTime) {
        // Suspends until the whole frame is over; panelShown therefore marks the moment at which a
        // real menu would open its panel.
        co_await AdsController::FramedInterstitial(1, realTime, &frame);
        panelShown = true;
    }
    void OnDisable() override {
        // Stopping the sequence alone would leave the loading screen up; Cancel takes it down.
        StopAllSequences();
        frame.Cancel();
    }
};

class AdsControllerTest : public ::testing::Test {
protected:
    void Make(std::initializer_list<std::string> overrides = {}) {
        world = adstest::MakeAdsWorld(overrides);
        sdk = &world->System<ads::AdsSdk>();
    }
    // The controller from the template, started.
    AdsController* Started() {
        AdsController* ads = AdsController::Instance();
        world->RunFrames(2);
        return ads;
    }
    // Game time at which the SDK has seen `count` interstitial requests.
    float TimeOfInterstitialRequest(int count) {
        // Returns at the first frame on which the count is reached, so a result may be a frame
        // late. If the 200 s run out, it returns the current time without failing, and the
        // caller's comparison of gaps shows the error.
        world->RunUntil([&] { return sdk->LoadRequestCount(ads::AdFormat::Interstitial) >= count; }, 200);
        return world->clock.time;
    }

    std::unique_ptr<World> world;
    ads::AdsSdk* sdk = nullptr;
};

}  // namespace

TEST_F(AdsControllerTest, InstanceCreatesOneControllerFromTheTemplateThatSurvivesSceneLoads) {
    Make();
    SceneManager::RegisterBuilder("AdsLevel", [](World& w, Scene& scene) {
        // A designer placed another manager in the level: it must give way.
        w.CreateGameObject("LevelAds", &scene)->AddComponent<AdsController>();
    });
    AdsController* first = AdsController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "AdsController");
    // Repeated loads show that the surviving controller outlasts each scene and that each newly
    // placed one gives way within three frames.
    for (int i = 0; i < 6; ++i) {
        world->Scenes().LoadScene("AdsLevel");
        world->RunFrames(3);
        EXPECT_EQ(AdsController::Instance(), first);
        EXPECT_EQ(world->FindObjectsOfType<AdsController>(true).size(), 1u) << "after load " << i;
    }
    // Each start of the SDK would ask for another interstitial, so a single request after six
    // loads means that none of the duplicates started it.
    EXPECT_EQ(sdk->LoadRequestCount(ads::AdFormat::Interstitial), 1) << "the SDK was started once";
}

TEST_F(AdsControllerTest, InstanceFindsAControllerPlacedInTheSceneBeforeItWakes) {
    Make();
    // The controller sits after the object asking for it, so it is found, not created.
    nlohmann::json scene = {{"objects",
                             {{{"name", "Asker"}, {"components", {{{"type", "InitializeAds"}}}}},
                              {{"name", "PlacedAds"}, {"components", {{{"type", "AdsController"}}}}}}}};
    LoadResult result = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(), scene, "inline");
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    world->RunFrames(2);
    auto all = world->FindObjectsOfType<AdsController>(true);
    ASSERT_EQ(all.size(), 1u);
    // The name tells the two origins apart: a controller made from the template would be called
    // "AdsController", as in the test above.
    EXPECT_EQ(all[0]->gameObject().name, "PlacedAds");
    EXPECT_TRUE(all[0]->IsSdkStarted());
}

TEST_F(AdsControllerTest, IdsComeFromSettingsAndTheKeyIsNeverShown) {
    // Created before the world, so that lines logged during start-up are searched for the key as
    // well.
    LogCapture log;
    Make({"ads.sdkKey=very-secret-key-123"});
    AdsController* ads = Started();
    EXPECT_EQ(ads->InterstitialID, "demo-interstitial");
    EXPECT_EQ(ads->BannerID, "demo-banner");
    EXPECT_TRUE(sdk->IsInitialized());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("very-secret-key-123"), std::string::npos) << line.text;
    const FieldInfo* field = ads->Type()->FindField("SdkKey");
    ASSERT_NE(field, nullptr);
    // Reads the field the way the type system writes it out, which is a second way the key could
    // leak besides the log.
    EXPECT_EQ(field->write(static_cast<Component*>(ads)), "<masked>");
}

TEST_F(AdsControllerTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourSeconds) {
    // An empty rewarded id keeps rewarded videos from loading. One that filled would reset the
    // shared retry count and break the expected doubling.
    Make({"ads.fillInterstitial=never", "ads.rewardedId="});
    Started();
    std::vector<float> gaps;
    float last = TimeOfInterstitialRequest(1);
    // Requests 1 to 9 give eight gaps, enough to pass the sixth, where 2 to the power of 6 reaches
    // the cap of 64, and to see it hold twice more.
    for (int n = 2; n <= 9; ++n) {
        float t = TimeOfInterstitialRequest(n);
        gaps.push_back(t - last);
        last = t;
    }
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    ASSERT_EQ(gaps.size(), std::size(expected));
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1f) << "retry " << i + 1;
}

TEST_F(AdsControllerTest, AnySuccessfulLoadResetsTheBackOff) {
    // Its own kind: three failures, then the interstitial fills.
    Make({"ads.fillInterstitial=failFirst:3", "ads.rewardedId="});
    AdsController* ads = Started();
    // Three failures cost 2 + 4 + 8 = 14 s before the fourth request fills, well within the 30 s
    // limit.
    world->RunUntil([&] { return sdk->IsInterstitialReady(ads->InterstitialID); }, 30);
    EXPECT_EQ(ads->retryAttempt, 0);
    // Leaves ads and sdk pointing into a world that is gone; Make and Started set both again
    // before they are used.
    world.reset();

    // The other kind: a rewarded video loading between interstitial failures.
    Make({"ads.fillInterstitial=never", "ads.rewardedId="});
    ads = Started();
    float t1 = TimeOfInterstitialRequest(1);
    float t2 = TimeOfInterstitialRequest(2);
    float t3 = TimeOfInterstitialRequest(3);
    // Gives the third failure time to arrive, so the count reads 3 and an 8 s retry is already
    // scheduled.
    world->RunFrames(2);
    EXPECT_EQ(ads->retryAttempt, 3);
    // The id was left empty until now to hold this load back until the interstitial had failed
    // three times.
    ads->RewardedVideoID = "demo-rewarded";
    ads->LoadRewardedAd();
    world->RunFrames(2);
    EXPECT_EQ(ads->retryAttempt, 0);
    float t4 = TimeOfInterstitialRequest(4);  // the 8 s already scheduled still runs
    float t5 = TimeOfInterstitialRequest(5);
    EXPECT_NEAR(t2 - t1, 2, 0.1f);
    EXPECT_NEAR(t3 - t2, 4, 0.1f);
    EXPECT_NEAR(t4 - t3, 8, 0.1f);
    // The fourth failure is counted as the first again, hence 2 s. Without the reset the gap would
    // have been 16 s.
    EXPECT_NEAR(t5 - t4, 2, 0.1f) << "the count started again";
}

TEST_F(AdsControllerTest, RetriesWaitInGameTime) {
    Make({"ads.fillInterstitial=never", "ads.rewardedId="});
    Started();
    world->clock.timeScale = 0.00001f;
    // Ten real seconds at this scale are 0.0001 s of game time, so the 2 s retry has hardly begun
    // to run down.
    world->RunFrames(10 * 60);
    EXPECT_EQ(sdk->LoadRequestCount(ads::AdFormat::Interstitial), 1);
    world->clock.timeScale = 1;
    // Long enough for the 2 s retry but not for the one after it, which would wait another 4 s.
    world->RunFor(2.2f);
    EXPECT_EQ(sdk->LoadRequestCount(ads::AdFormat::Interstitial), 2);
}

TEST_F(AdsControllerTest, TheRewardOfTheLatestButtonWins) {
    Make();
    AdsController* ads = Started();
    ASSERT_TRUE(ads->isRewaredVideo());
    std::vector<std::string> granted;
    EventList first, second;
    first.AddListener([&] { granted.push_back("first"); });
    second.AddListener([&] { granted.push_back("second"); });
    world->clock.timeScale = 0.00001f;  // rewarded videos run while paused
    ads->WatchVideoFunc(first);
    // Half a second in, the first request is still in its 3 s loading phase when the second
    // replaces it.
    world->RunFrames(30);
    ads->WatchVideoFunc(second);
    EXPECT_TRUE(world->RunUntil([&] { return !granted.empty(); }, 10));
    // Two more seconds give a leftover first reward the chance to show up before the list is
    // compared.
    world->RunFrames(120);
    EXPECT_EQ(granted, std::vector<std::string>{"second"});
}

TEST_F(AdsControllerTest, TheRewardedVideoIsFramedByTheLoadingScreenInRealTime) {
    Make();
    AdsController* ads = Started();
    // The message is a child of the loading screen, which the interstitials use too; that is why
    // its usual text has to return at the end.
    const Text* message = ads->_LoadingScreen->transform().GetChild(0)->GetComponent<Text>();
    ASSERT_NE(message, nullptr);
    world->clock.timeScale = 0.00001f;
    ads->WatchVideoFunc(EventList());
    EXPECT_TRUE(ads->_LoadingScreen->activeSelf());
    EXPECT_EQ(message->text, "Rewarded Video Loading Please Wait 3 Sec...");
    // Stops 5 frames short of 3 s, where no ad may show yet. The next 10 frames lead to 5 past it,
    // so the start is pinned to a narrow window.
    world->RunFrames(3 * 60 - 5);
    EXPECT_EQ(sdk->Shown(), nullptr);
    world->RunFrames(10);
    ASSERT_NE(sdk->Shown(), nullptr);
    EXPECT_EQ(sdk->Shown()->format, ads::AdFormat::Rewarded);
    EXPECT_TRUE(ads->_LoadingScreen->activeSelf());
    // The loading screen stays up behind the video at first and has to be gone within this further
    // second.
    world->RunFrames(60);
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
    EXPECT_EQ(message->text, "Advertisment Loading ......");
}

TEST_F(AdsControllerTest, FramedInterstitialWaitsInTheTimeAskedAndSkipsOffline) {
    struct Case {
        bool realTime;
        bool online;
        float panelAfterRealSeconds;  // -1: not while paused
    };
    // Real time online takes the 1 s asked for plus 2 s of loading screen, 3 s in all. Offline the
    // panel comes at once, at 0 s. In game time the nearly stopped clock keeps the panel from
    // showing.
    for (const Case& c : {Case{true, true, 3}, Case{false, true, -1}, Case{true, false, 0}}) {
        Make({c.online ? "network.reachable=true" : "network.reachable=false"});
        AdsController* ads = Started();
        auto* framer = world->CreateGameObject("Menu")->AddComponent<Framer>();
        world->clock.timeScale = 0.00001f;
        float start = world->clock.unscaledTime;
        framer->StartSequence("ShowIntersAds", framer->ShowIntersAds(c.realTime));
        EXPECT_EQ(ads->_LoadingScreen->activeSelf(), c.online);
        // Six seconds is twice the longest expected wait, so running out of it means that the
        // frame is stalled and not just slow.
        bool shown = world->RunUntil([&] { return framer->panelShown; }, 6);
        if (c.panelAfterRealSeconds < 0) {
            EXPECT_FALSE(shown) << "game-time waits stall while paused";
            EXPECT_TRUE(ads->_LoadingScreen->activeSelf());
            framer->gameObject().SetActive(false);  // leaving stops the frame and its loading screen
            EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
        } else {
            ASSERT_TRUE(shown);
            EXPECT_NEAR(world->clock.unscaledTime - start, c.panelAfterRealSeconds, 0.05f);
            EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
            world->RunFrames(5);
            // Online there are two requests, the one made at start-up and the reload after the ad
            // has closed. Offline only the first is counted.
            EXPECT_EQ(sdk->LoadRequestCount(ads::AdFormat::Interstitial), c.online ? 2 : 1)
                << "an interstitial shown (and reloaded after it closed) only online";
        }
        world.reset();
    }
}

TEST_F(AdsControllerTest, NoVideoReadyMeansNoLoadingScreenAndNoReward) {
    Make({"ads.fillRewarded=never"});
    AdsController* ads = Started();
    bool granted = false;
    EventList reward;
    reward.AddListener([&] { granted = true; });
    ads->WatchVideoFunc(reward);
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
    // Six seconds is double the 3 s loading phase, so a reward or loading screen that came late
    // would be noticed.
    world->RunFrames(6 * 60);
    EXPECT_FALSE(granted);
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
}

TEST_F(AdsControllerTest, ABannerAskedForBeforeTheSdkStartsShowsOnceItDoes) {
    Make();
    AdsController* ads = AdsController::Instance();
    // No frame has run since Instance, so the SDK is not started and the request has to be
    // remembered.
    ads->ShowBanner(ads::BannerPosition::BottomRight);  // a menu's Start before the controller's
    world->RunFrames(3);
    const ads::AdsSdk::ViewState* banner = sdk->FindView(ads->BannerID);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, static_cast<int32_t>(ads::BannerPosition::BottomRight));
}

TEST_F(AdsControllerTest, MediumRectangleStandsInForTheBannerAndGivesItBack) {
    Make();
    AdsController* ads = Started();
    ads->_BannerPostions = ads::BannerPosition::BottomCenter;  // the designer's start value
    // With no earlier ShowBanner there is no position from a call, so the banner appears at the
    // value of _BannerPostions.
    ads->HideBannerNative();  // before any ShowBanner
    const ads::AdsSdk::ViewState* banner = sdk->FindView(ads->BannerID);
    const ads::AdsSdk::ViewState* mrec = sdk->FindView(ads->NativeBannerID);
    ASSERT_TRUE(banner && mrec);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, static_cast<int32_t>(ads::BannerPosition::BottomCenter));

    ads->ShowBanner(ads::BannerPosition::TopLeft);
    // Switched on by hand so that the check below can see ShowBannerNative switch it off.
    ads->_nativeLeftSpace->SetActive(true);
    ads->ShowBannerNative(ads::AdViewPosition::BottomRight);
    EXPECT_FALSE(banner->visible);
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->position, static_cast<int32_t>(ads::AdViewPosition::BottomRight));
    EXPECT_FALSE(ads->_nativeLeftSpace->activeSelf());
    EXPECT_TRUE(ads->showNativeAdBG);
    EXPECT_FALSE(ads->showBannerAdBG);

    ads->HideBannerNative();
    EXPECT_FALSE(mrec->visible);
    EXPECT_TRUE(banner->visible);
    // TopLeft from the last ShowBanner has replaced the start value, and showing the rectangle in
    // between did not change it.
    EXPECT_EQ(banner->position, static_cast<int32_t>(ads::BannerPosition::TopLeft));
}

TEST_F(AdsControllerTest, SpacersFollowTheirOperations) {
    Make();
    AdsController* ads = Started();
    // The argument picks the side, 1 for right and 0 for left, and the other spacer is switched
    // off each time.
    ads->ActiveNativeBannerSpace(1);
    EXPECT_TRUE(ads->_nativeRightSpace->activeSelf());
    EXPECT_FALSE(ads->_nativeLeftSpace->activeSelf());
    ads->ActiveNativeBannerSpace(0);
    EXPECT_FALSE(ads->_nativeRightSpace->activeSelf());
    EXPECT_TRUE(ads->_nativeLeftSpace->activeSelf());
    ads->_bannerCenterSpace->SetActive(true);
    ads->HideBanner();
    EXPECT_FALSE(ads->_bannerCenterSpace->activeSelf());
}

TEST_F(AdsControllerTest, SdkErrorsAndBadPositionsAreLoggedAndTheGameGoesOn) {
    LogCapture log;
    Make({"ads.bannerId="});
    AdsController* ads = Started();
    ads->ShowBanner(ads::BannerPosition::TopCenter);
    EXPECT_TRUE(log.Contains("AdsController.ShowBanner: UpdateBannerPosition: the ad unit id is empty"));
    // The flag follows the request and not its success: it is set even though the SDK refused the
    // empty id.
    EXPECT_TRUE(ads->showBannerAdBG);

    // From an event list an out-of-range int can arrive.
    const OperationInfo* op = ads->Type()->FindOperation("ShowBanner", ValueKind::Int);
    ASSERT_NE(op, nullptr);
    op->call(*ads, Value(12));
    EXPECT_EQ(ads->_BannerPostions, ads::BannerPosition::TopCenter);
    EXPECT_TRUE(log.Contains("AdsController.ShowBanner: position 12 is outside 0..8; nothing changed"));
}

TEST(AdsBackdropTest, RectangleForEachPosition) {
    // A 320 x 50 view with the default padding on a 1000 x 600 screen.
    struct Case {
        int position;
        bool drawn;
        float x, y;
    };
    // The padding of 30 and 15 is added to the view's size, giving 350 x 65. A centred x is 500 -
    // 160 - 15 = 325, the right edge gives 1000 - 350 = 650, and the bottom row gives 600 - 65 =
    // 535. The middle row, 3 to 5, gets no backdrop, and neither do numbers outside 0..8.
    const Case cases[] = {
        {0, true, 0, 0},        {1, true, 500 - 160 - 15, 0},        {2, true, 1000 - 320 - 30, 0},
        {3, false, 0, 0},       {4, false, 0, 0},                     {5, false, 0, 0},
        {6, true, 0, 600 - 65}, {7, true, 500 - 160 - 15, 600 - 65}, {8, true, 1000 - 320 - 30, 600 - 65},
        {9, false, 0, 0},       {-1, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto rect = AdsController::BackdropRect(c.position, 320, 50, 30, 15, 1000, 600);
        ASSERT_EQ(rect.has_value(), c.drawn) << "position " << c.position;
        if (!rect) continue;
        EXPECT_FLOAT_EQ(rect->x, c.x) << "position " << c.position;
        EXPECT_FLOAT_EQ(rect->y, c.y) << "position " << c.position;
        EXPECT_FLOAT_EQ(rect->width, 350);
        EXPECT_FLOAT_EQ(rect->height, 65);
    }
    // Odd screen widths halve by integer division.
    auto odd = AdsController::BackdropRect(1, 640, 100, 30, 15, 1081, 600);
    ASSERT_TRUE(odd);
    // 1081 / 2 counts as 540 and not 540.5, so x is 205.
    EXPECT_FLOAT_EQ(odd->x, 540 - 320 - 15);
}

TEST_F(AdsControllerTest, TheGuiPassDrawsTheBackdropOfLoadedVisibleViews) {
    Make({"device.screenDensity=2"});
    engine::Screen::SetWindowSize(1081, 600);
    world->System<UISystem>().SetScreenSize({1081, 600});
    AdsController* ads = AdsController::Instance();
    ads->ShowBanner(ads::BannerPosition::TopCenter);
    world->Step();
    EXPECT_FALSE(ads->bannerBackdrop) << "nothing before the banner has loaded";
    world->RunFrames(3);
    EXPECT_FLOAT_EQ(ads->width, 640);
    EXPECT_FLOAT_EQ(ads->height, 100);
    const AdsController::Rect bannerRect{540 - 320 - 15, 0, 670, 115};
    ASSERT_TRUE(ads->bannerBackdrop);
    EXPECT_EQ(*ads->bannerBackdrop, bannerRect);
    EXPECT_FALSE(ads->nativeBackdrop);

    // The drawn image covers that rectangle, under the banner's own strip.
    auto drawn = [&](const char* name) -> std::optional<UIRect> {
        for (const UIDrawItem& item : world->System<UISystem>().CollectDrawItems())
            if (item.object->name == name) return item.screenRect;
        return std::nullopt;
    };
    auto backdrop = drawn("BannerBackdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_FLOAT_EQ(backdrop->min.x, bannerRect.x);
    EXPECT_FLOAT_EQ(backdrop->min.y, bannerRect.y);
    EXPECT_FLOAT_EQ(backdrop->width(), bannerRect.width);
    EXPECT_FLOAT_EQ(backdrop->height(), bannerRect.height);
    auto strip = drawn("AdView demo-banner");
    ASSERT_TRUE(strip) << "the banner itself is drawn";
    EXPECT_FLOAT_EQ(strip->width(), 640);

    ads->ShowBannerNative(ads::AdViewPosition::BottomLeft);
    world->RunFrames(2);
    EXPECT_FALSE(ads->bannerBackdrop);
    ASSERT_TRUE(ads->nativeBackdrop);
    EXPECT_EQ(*ads->nativeBackdrop, (AdsController::Rect{0, 600 - 500 - 15, 630, 515}));
    EXPECT_FALSE(drawn("BannerBackdrop"));
    EXPECT_TRUE(drawn("NativeBackdrop"));
}
