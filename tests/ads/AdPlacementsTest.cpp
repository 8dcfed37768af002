/*
 * Checks the ad placements found on panels and buttons: the level-end panel, the reward button,
 * the medium rectangle, the cross-promotion panel and the two promotion displays. Each test builds
 * its own world, sets fields on a hidden panel, shows it, and steps simulated frames while reading
 * the controller, the SDK and the log. The clock advances 60 frames per second, so waits are
 * written as frame counts or measured on the unscaled clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AdsTestWorld.h"
#include "ads/AdsController.h"
#include "ads/BannerCp.h"
#include "ads/BannerCrossPromo.h"
#include "ads/BannerRandom.h"
#include "ads/InterstitalAdsLevelWin.h"
#include "ads/NativeBanner.h"
#include "ads/WatchVideo.h"
#include "platform/engine/Log.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;
using namespace game;

namespace {

class AdPlacementsTest : public ::testing::Test {
protected:
    // Has to come first in a test, since the other helpers use the world. Each override is a
    // "key=value" setting that the new world starts with; sdk points into that world and is valid
    // only as long as it lives.
    void Make(std::initializer_list<std::string> overrides = {}) {
        world = adstest::MakeAdsWorld(overrides);
        sdk = &world->System<ads::AdsSdk>();
    }
    AdsController* StartedAds() {
        AdsController* ads = AdsController::Instance();
        // A few frames let the controller start and its first ads load before a test relies on
        // them.
        world->RunFrames(3);
        return ads;
    }
    // A hidden panel carrying component T.
    template <class T>
    T* Panel(const char* name) {
        GameObject* panel = world->CreateGameObject(name);
        // Hidden before the component is added, so that a test can fill in its fields first and
        // choose the moment of opening with SetActive(true).
        panel->SetActive(false);
        return panel->AddComponent<T>();
    }
    Button* AddButton(const char* name) { return world->CreateGameObject(name)->AddComponent<Button>(); }
    float RealTime() const { return world->clock.unscaledTime; }

    std::unique_ptr<World> world;
    ads::AdsSdk* sdk = nullptr;
};

}  // namespace

TEST_F(AdPlacementsTest, LevelWinLocksItsButtonsForSevenSecondsOfRealTimeWhilePaused) {
    // A long showing time keeps the ad from ending early, so the unlock at 7 s is seen to come
    // from the panel's own timing.
    Make({"ads.showSeconds=30"});
    AdsController* ads = StartedAds();
    auto* levelWin = Panel<InterstitalAdsLevelWin>("LevelComplete");
    Button* next = AddButton("Next");
    Button* home = AddButton("Home");
    levelWin->btns = {Ref<Button>(next), Ref<Button>(), Ref<Button>(home)};  // an empty entry is skipped
    int raised = 0;
    levelWin->nativeadsload.AddListener([&] { ++raised; });

    // Nearly stops game time, as a paused game does. Any wait counted in game time would run past
    // the limits below.
    world->clock.timeScale = 0.00001f;
    float opened = RealTime();
    levelWin->gameObject().SetActive(true);
    EXPECT_FALSE(next->interactable);
    EXPECT_FALSE(home->interactable);

    ASSERT_TRUE(world->RunUntil([&] { return ads->_LoadingScreen->activeSelf(); }, 10));
    // The steps add up: a 3 s wait, 2 s of loading screen until the ad at 5 s, and 2 s more until
    // the buttons unlock at 7 s. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(RealTime() - opened, 3, 0.05f);
    ASSERT_TRUE(world->RunUntil([&] { return sdk->Shown() != nullptr; }, 10));
    EXPECT_NEAR(RealTime() - opened, 5, 0.05f);
    EXPECT_EQ(sdk->Shown()->format, ads::AdFormat::Interstitial);
    ASSERT_TRUE(world->RunUntil([&] { return next->interactable; }, 10));
    EXPECT_NEAR(RealTime() - opened, 7, 0.05f);
    EXPECT_TRUE(home->interactable);
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
    EXPECT_EQ(raised, 1);
}

TEST_F(AdPlacementsTest, LevelWinOfflineSkipsTheAdAndUnlocksAfterItsWait) {
    Make({"network.reachable=false"});
    AdsController* ads = StartedAds();
    auto* levelWin = Panel<InterstitalAdsLevelWin>("LevelFailed");
    Button* retry = AddButton("Retry");
    levelWin->btns = {Ref<Button>(retry)};
    float opened = RealTime();
    levelWin->gameObject().SetActive(true);
    ASSERT_TRUE(world->RunUntil([&] { return retry->interactable; }, 10));
    // Only the first 3 s wait remains offline; the 2 s before and the 2 s after the ad fall away
    // with it.
    EXPECT_NEAR(RealTime() - opened, 3, 0.05f);
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
    EXPECT_EQ(sdk->Shown(), nullptr);
}

TEST_F(AdPlacementsTest, LevelWinWithABrokenWaitStillUnlocks) {
    Make({"network.reachable=false"});
    LogCapture log;
    auto* levelWin = Panel<InterstitalAdsLevelWin>("LevelComplete");
    Button* next = AddButton("Next");
    levelWin->btns = {Ref<Button>(next)};
    // NaN compares false with everything, so a wait looping until the time is reached might not
    // end. The panel has to report the value once and unlock within two frames.
    levelWin->waittime = std::nanf("");
    levelWin->gameObject().SetActive(true);
    world->RunFrames(2);
    EXPECT_TRUE(next->interactable);
    EXPECT_EQ(log.Count("InterstitalAdsLevelWin on 'LevelComplete': waittime nan"), 1);
}

TEST_F(AdPlacementsTest, LevelWinRestartsRatherThanRunningTwiceAndCleansUpWhenHidden) {
    Make();
    AdsController* ads = StartedAds();
    auto* levelWin = Panel<InterstitalAdsLevelWin>("LevelComplete");
    Button* next = AddButton("Next");
    levelWin->btns = {Ref<Button>(next)};
    float opened = RealTime();
    levelWin->gameObject().SetActive(true);
    world->RunFrames(60);
    levelWin->CompletAdsWin();  // 1 s in: the wait starts again
    ASSERT_TRUE(world->RunUntil([&] { return next->interactable; }, 20));
    // The second call starts at 1 s and takes the full 7 s, giving 8 s. Had the first run gone on
    // beside it, the button would have unlocked at 7 s.
    EXPECT_NEAR(RealTime() - opened, 8, 0.05f);

    levelWin->CompletAdsWin();
    ASSERT_TRUE(world->RunUntil([&] { return ads->_LoadingScreen->activeSelf(); }, 10));
    levelWin->gameObject().SetActive(false);  // the player leaves the panel mid-ad
    EXPECT_FALSE(ads->_LoadingScreen->activeSelf()) << "the manager's loading screen must not stay up";
}

TEST_F(AdPlacementsTest, WatchVideoButtonGrantsItsRewardOnceTheVideoIsWatched) {
    Make();
    StartedAds();
    Button* own = AddButton("WatchForCoins");
    auto* watch = own->gameObject().AddComponent<WatchVideo>();
    int coins = 0;
    watch->RewardFunction.AddListener([&] { coins += 100; });
    world->Step();  // Start takes the button on the same object
    own->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil([&] { return coins > 0; }, 10));
    // Exactly 100 shows that one viewing ran the reward once.
    EXPECT_EQ(coins, 100);

    // A button set by the designer elsewhere is used instead.
    Button* remote = AddButton("RemoteButton");
    auto* other = world->CreateGameObject("WatchForKits")->AddComponent<WatchVideo>();
    // Set before the component's first frame, because Start is where the button is chosen.
    other->WatchVideoButton = remote;
    int kits = 0;
    other->RewardFunction.AddListener([&] { ++kits; });
    world->RunFrames(3);
    remote->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil([&] { return kits > 0; }, 10));
    EXPECT_EQ(coins, 100) << "only the pressed button's reward";
}

TEST_F(AdPlacementsTest, NativeBannerSwapsWithTheBannerWhileItsPanelIsOpen) {
    Make();
    // No manager yet: the panel does not create one.
    auto* early = Panel<NativeBanner>("EarlyPanel");
    early->gameObject().SetActive(true);
    // Existing only looks, whereas Instance would create the controller and spoil this check.
    EXPECT_EQ(AdsController::Existing(), nullptr);

    AdsController* ads = StartedAds();
    ads->ShowBanner(ads::BannerPosition::TopCenter);
    auto* pause = Panel<NativeBanner>("PausePanel");
    pause->bottomright = true;
    pause->gameObject().SetActive(true);
    const auto* banner = sdk->FindView(ads->BannerID);
    const auto* mrec = sdk->FindView(ads->NativeBannerID);
    ASSERT_TRUE(banner && mrec);
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->position, static_cast<int32_t>(ads::AdViewPosition::BottomRight));
    // The two views take turns: opening the panel hides the banner, and closing it brings the
    // banner back at the position last asked for, TopCenter.
    EXPECT_FALSE(banner->visible);
    pause->gameObject().SetActive(false);
    EXPECT_FALSE(mrec->visible);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, static_cast<int32_t>(ads::BannerPosition::TopCenter));
}

TEST_F(AdPlacementsTest, BannerCrossPromoShowsTheManagersPanelWhileOpen) {
    Make();
    auto* promo = Panel<BannerCrossPromo>("ShopPanel");
    promo->gameObject().SetActive(true);  // forces the manager into existence
    AdsController* ads = AdsController::Existing();
    ASSERT_NE(ads, nullptr);
    GameObject* cp = world->CreateGameObject("CrossPromo");
    cp->SetActive(false);
    ads->_bannerCp = cp;
    // The panel was already open when _bannerCp was assigned, so it is closed and opened again to
    // make it act on the new object.
    promo->gameObject().SetActive(false);
    promo->gameObject().SetActive(true);
    EXPECT_TRUE(cp->activeSelf());
    promo->gameObject().SetActive(false);
    EXPECT_FALSE(cp->activeSelf());
}

TEST_F(AdPlacementsTest, CarouselCyclesItsEntriesAndASingleEntryStaysForever) {
    Make();
    AdsController* ads = StartedAds();
    ads->ShowBanner(ads::BannerPosition::TopCenter);
    auto* carousel = Panel<BannerCp>("Carousel");
    carousel->cptitle = carousel->gameObject().AddComponent<Image>();
    carousel->Image2 = world->CreateGameObject("Shot2")->AddComponent<Image>();
    carousel->banner = {BannerData{"", "a-bg", "a1", "a2", "a3"}, BannerData{"", "b-bg", "b1", "b2", "b3"},
                        BannerData{"", "c-bg", "c1", "c2", "c3"}};
    world->clock.timeScale = 0.00001f;
    carousel->gameObject().SetActive(true);
    EXPECT_FALSE(sdk->FindView(ads->BannerID)->visible) << "the carousel replaces the banner";
    std::vector<std::string> titles{carousel->cptitle->sprite};
    for (int i = 0; i < 3; ++i) {
        // One frame more than 3 s, enough for one change of entry. Three rounds lead from a
        // through b and c back to a, which proves the wrap-around.
        world->RunFrames(3 * 60 + 1);
        titles.push_back(carousel->cptitle->sprite);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"a-bg", "b-bg", "c-bg", "a-bg"}));
    EXPECT_EQ(carousel->Image2->sprite, "a2");
    carousel->gameObject().SetActive(false);
    EXPECT_FALSE(sdk->FindView(ads->BannerID)->visible) << "the banner stays hidden";

    carousel->banner = {BannerData{"", "only-bg", "o1", "o2", "o3"}};
    carousel->gameObject().SetActive(true);
    // Twenty seconds is more than six changes; with a single entry the index has to stay 0
    // throughout.
    world->RunFrames(20 * 60);
    EXPECT_EQ(carousel->cptitle->sprite, "only-bg");
    EXPECT_EQ(carousel->cpcount, 0);
}

TEST_F(AdPlacementsTest, CarouselOpensTheAddressItsEntryNamesOrSaysWhyNot) {
    Make();
    auto* carousel = Panel<BannerCp>("Carousel");
    // The first field names a setting that holds the address, not the address itself. The second
    // entry names a setting that does not exist, so it must log the reason and open nothing.
    carousel->banner = {BannerData{"ads.promoLinks.busSim", "", "", "", ""}, BannerData{"no.such.setting", "", "", "", ""}};
    carousel->gameObject().SetActive(true);
    LogCapture log;
    carousel->GameOpenLink();
    EXPECT_TRUE(log.Contains("OpenURL https://example.com/store/apps/details?id=com.example.bussim"));
    carousel->cpcount = 1;
    carousel->GameOpenLink();
    // Still 1 from the first entry: the second press added no OpenURL line.
    EXPECT_EQ(log.Count("OpenURL"), 1);
    EXPECT_EQ(log.Count("no setting 'no.such.setting' holds the promoted app's address"), 1);
}

TEST_F(AdPlacementsTest, RandomBannerShowsAPickedAppAndOpensOnlyPlainPackages) {
    Make();
    auto* promo = Panel<BannerRandom>("RandomPromo");
    Image* image = promo->gameObject().AddComponent<Image>();
    promo->Ads = {AdData{"app-a", "com.example.a"}, AdData{"app-b", "com.example.b"},
                  AdData{"app-c", "com.example.c&id=evil"}};
    promo->randFlag = true;
    promo->gameObject().SetActive(true);
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        // An assertion rather than an expectation, because the next lines index the list with this
        // value.
        ASSERT_GE(promo->rand, 0);
        ASSERT_LT(promo->rand, 3);
        EXPECT_EQ(image->sprite, promo->Ads[static_cast<size_t>(promo->rand)].NativeAD);
        seen.insert(image->sprite);
        // Just over 3 s, so that a new pick can happen between two looks. Twelve looks must show
        // at least two different apps.
        world->RunFrames(3 * 60 + 1);
    }
    EXPECT_GT(seen.size(), 1u) << "it keeps changing with randFlag";

    LogCapture log;
    // Set by hand to make the outcome independent of the random pick; no frame runs before
    // RateLinks, so nothing replaces it.
    promo->rand = 0;
    promo->RateLinks();
    EXPECT_TRUE(log.Contains("OpenURL https://example.com/store/apps/details?id=com.example.a"));
    promo->rand = 2;
    promo->RateLinks();
    EXPECT_EQ(log.Count("OpenURL"), 1);
    // The third entry carries an "&", which would add a parameter to the store address. It is
    // refused before any address is opened, so the count stays at 1.
    EXPECT_EQ(log.Count("'com.example.c&id=evil' is not a package identifier"), 1);
}

TEST_F(AdPlacementsTest, EmptyPromotionListsAreReportedNotIndexed) {
    Make();
    LogCapture log;
    Panel<BannerCp>("EmptyCarousel")->gameObject().SetActive(true);
    auto* random = Panel<BannerRandom>("EmptyRandom");
    random->gameObject().SetActive(true);
    // The link is pressed with an empty list too, where any index would be out of range.
    random->RateLinks();
    world->RunFrames(10);
    EXPECT_TRUE(log.Contains("BannerCp on 'EmptyCarousel': no promoted apps to show"));
    EXPECT_TRUE(log.Contains("BannerRandom on 'EmptyRandom': no promoted apps to show"));
}
