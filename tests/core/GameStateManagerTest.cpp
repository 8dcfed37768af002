#include <gtest/gtest.h>

#include <limits>

#include "core/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "support/HudFixture.h"

using namespace engine;
using namespace game;

class GameStateManagerTest : public testing_support::HudFixture {};

TEST_F(GameStateManagerTest, ComingUpShowsCoinsKitsAndFlagsAFirstRun) {
    EXPECT_EQ(TextOf("Coins"), "100");
    EXPECT_EQ(TextOf("HealthKits"), "0");
    EXPECT_TRUE(Utils::isTutorialActive) << "FirstTime reads 0 on a fresh install";
    EXPECT_TRUE(Object("LoadingPanel").activeSelf());
    EXPECT_FLOAT_EQ(world->clock.timeScale, 1.0f);
}

TEST_F(GameStateManagerTest, KitsAreSpentOnlyWhenTheyCanBe) {
    gsm().HealthKit();
    EXPECT_TRUE(Object("GetMoreHealth").activeSelf()) << "none in stock: the get-more panel";
    EXPECT_EQ(Utils::InventoryHealthKits(), 0);

    Utils::InventoryCarRepairKits(2);
    // Set explicitly because the repair kit depends on this static flag. On foot the press is
    // ignored altogether, so the get-more panel stays closed as well.
    VehicleControls::drivingFlag = false;
    gsm().CarRepairKit();
    EXPECT_EQ(Utils::InventoryCarRepairKits(), 2) << "on foot nothing is spent";
    EXPECT_FALSE(Object("GetMoreRepair").activeSelf());

    Utils::InventoryVests(1);
    gsm().Vest();
    EXPECT_EQ(Utils::InventoryVests(), 0);
    EXPECT_EQ(TextOf("Vests"), "0");
    gsm().Vest();
    EXPECT_EQ(Utils::InventoryVests(), 0) << "never below zero";
}

TEST_F(GameStateManagerTest, APurchaseMadeInTheShopIsNeverOverwrittenByTheCache) {
    Utils::InventoryVests(1);
    gsm().UpdateKitsUI();
    Utils::InventoryVests(4);  // the in-play shop writes the profile directly
    // The count must be read again from the profile before one is taken: 4 - 1 = 3. Working from
    // the 1 last shown would store 0 and lose the three bought vests.
    gsm().Vest();
    EXPECT_EQ(Utils::InventoryVests(), 3);
    gsm().GetHealthKits(2);
    Utils::InventoryHealthKits(Utils::InventoryHealthKits() + 1);
    // The same rule for adding: 0 + 2 = 2, the direct write makes 3, and one more makes 4.
    gsm().GetHealthKits(1);
    EXPECT_EQ(Utils::InventoryHealthKits(), 4);
}

TEST_F(GameStateManagerTest, CoinsAreStoredAndShown) {
    gsm().AddCoins(50);
    EXPECT_EQ(Utils::InventoryCoins(), 150);
    EXPECT_EQ(TextOf("Coins"), "150");
    gsm().AddCoins(-200);
    EXPECT_EQ(Utils::InventoryCoins(), 0) << "spending more than the balance leaves none, never a debt";
    EXPECT_EQ(TextOf("Coins"), "0");
}

TEST_F(GameStateManagerTest, CoinAndKitCountsSaturateInsteadOfWrapping) {
    const int max = std::numeric_limits<int>::max();
    Utils::InventoryCoins(max - 10);
    gsm().AddCoins(100);
    EXPECT_EQ(Utils::InventoryCoins(), max);
    EXPECT_EQ(TextOf("Coins"), std::to_string(max));
    gsm().AddCoins(max);
    EXPECT_EQ(world->prefs.GetInt("Coins"), max) << "the stored profile never wraps negative";
    Utils::InventoryHealthKits(max);
    gsm().GetHealthKits(1);
    EXPECT_EQ(Utils::InventoryHealthKits(), max);
    Utils::InventoryCarRepairKits(5);
    gsm().GetCarRepairKits(std::numeric_limits<int>::min());
    EXPECT_EQ(Utils::InventoryCarRepairKits(), 0);
    EXPECT_EQ(TextOf("RepairKits"), "0");
}

TEST_F(GameStateManagerTest, EveryThirdWeaponPanelPressShowsAnAdInsteadOfThePanel) {
    for (int press = 1; press <= 6; ++press) {
        // Hidden before each press, so its state afterwards comes from that press alone. Presses 3
        // and 6 must leave it hidden.
        Object("SelectWeapon").SetActive(false);
        // A non-zero start makes the reset to 0 on the ad presses visible.
        gsm().adstimer = 50;
        gsm().SelectWeapon();
        bool third = press % 3 == 0;
        EXPECT_EQ(Object("SelectWeapon").activeSelf(), !third) << "press " << press;
        if (third) {
            EXPECT_EQ(gsm().adstimer, 0) << "press " << press;
        }
    }
}

TEST_F(GameStateManagerTest, DeathRevivesAfterSevenSecondsAndReloadsOneSecondLater) {
    Utils::isFirstTime(1);
    Utils::isAnyMissionActive = true;
    gsm().wantedStars = 3;
    // A Ref turns false once its object is destroyed, which is how the reload is detected below. A
    // plain pointer would dangle at that point.
    Ref<GameStateManager> first(&gsm());
    first->PlayerDied();
    EXPECT_TRUE(first->playerIsDead);
    EXPECT_TRUE(Object("Wasted").activeSelf());
    EXPECT_TRUE(Object("Vignette").activeSelf());
    EXPECT_FALSE(Utils::isAnyMissionActive);
    // The second report must not start another countdown or shift the first; the times below are
    // all measured from the first call.
    first->PlayerDied();  // a second path reporting the same death
    world->RunFor(5.95f);
    EXPECT_FALSE(Object("Fader").activeSelf());
    world->RunFor(0.1f);
    EXPECT_TRUE(Object("Fader").activeSelf()) << "the fade comes 6 s after death";
    world->RunFor(0.9f);
    EXPECT_TRUE(first->playerIsDead);
    world->RunFor(0.1f);
    EXPECT_FALSE(first->playerIsDead) << "revived 7 s after death";
    EXPECT_EQ(first->wantedStars, 0);
    world->RunFor(0.85f);
    ASSERT_TRUE(first) << "not reloaded before 8 s";
    world->RunFor(0.2f);
    EXPECT_FALSE(first) << "the city scene was reloaded";
    ASSERT_NE(GameStateManager::Instance(), nullptr);
    EXPECT_FALSE(GameStateManager::Instance()->playerIsDead);
}

TEST_F(GameStateManagerTest, PauseHoldsGameTimeAndResumeRestoresIt) {
    gsm().adstimer = 100;
    gsm().Pause();
    EXPECT_TRUE(gsm().isPauseGame);
    EXPECT_EQ(gsm().adstimer, 0);
    EXPECT_FLOAT_EQ(world->clock.timeScale, 0.00001f);
    EXPECT_TRUE(Object("PausePanel").activeSelf()) << "offline: the panel shows at once";
    world->RunFor(0.0001f);  // game time barely moves while paused
    // At 60 frames a second this is about 10 s of real time, but only about 0.0001 s of game time
    // at the paused scale, far too little for the timer to count.
    world->RunFrames(600);
    EXPECT_EQ(gsm().adstimer, 0) << "the interstitial timer waits in game time";
    gsm().Resume();
    EXPECT_FALSE(gsm().isPauseGame);
    EXPECT_FALSE(Object("PausePanel").activeSelf());
    EXPECT_FLOAT_EQ(world->clock.timeScale, 1.0f);
}

TEST_F(GameStateManagerTest, InterstitialTimerCountsFreeRoamingOnlyAndResetsInItsWindow) {
    // A first run leaves this flag true, so it is cleared to put the player in free roaming.
    Utils::isTutorialActive = false;
    world->RunFor(10);
    EXPECT_GE(gsm().adstimer, 9);
    Utils::isAnyMissionActive = true;
    world->RunFor(2);
    EXPECT_EQ(gsm().adstimer, 0) << "a mission holds the count at 0";
    Utils::isAnyMissionActive = false;
    // One count brings the timer to 179, where it is reset, so after two seconds it reads 0 or 1
    // instead of 180.
    gsm().adstimer = 178;
    world->RunFor(2.05f);
    EXPECT_LE(gsm().adstimer, 1) << "179 -> the interstitial step resets it";
    gsm().adstimer = 240;
    world->RunFor(3);
    EXPECT_GE(gsm().adstimer, 242) << "past 239 nothing resets it";
}
