/*
 * Checks what the HUD shows after calls on the UI manager: bar fills, highlighted slots, button
 * sets, messages and timed effects. Immediate changes are read straight after the call, while
 * counting, fading and hiding are checked after running the world for a set time. The reward goes
 * further: its button is clicked through the UI system, and the payment is read from the profile.
 */
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "support/HudFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

using namespace engine;
using namespace game;

class UIManagerTest : public testing_support::HudFixture {};

TEST_F(UIManagerTest, BarsShowValuesOutOfAHundredClampedByTheImage) {
    // The value is divided by 100: 50 gives 0.5. Likewise 250 would give 2.5 and -10 would give
    // -0.1, which end up as 1 and 0.
    ui().UpdateHealth(50);
    EXPECT_FLOAT_EQ(ui().healthBar->fillAmount(), 0.5f);
    ui().UpdateHealth(250);
    EXPECT_FLOAT_EQ(ui().healthBar->fillAmount(), 1.0f);
    ui().UpdateStamina(-10);
    EXPECT_FLOAT_EQ(ui().staminaBar->fillAmount(), 0.0f);
}

TEST_F(UIManagerTest, StartHidesWastedVestAndCarBars) {
    EXPECT_FALSE(Object("Wasted").activeSelf());
    EXPECT_FALSE(Object("vestBarGroup").activeSelf());
    EXPECT_FALSE(Object("carHealthBarGroup").activeSelf());
    ui().ShowHideVestBar(true);
    EXPECT_TRUE(Object("vestBarGroup").activeSelf()) << "the whole bar, the image's parent";
}

TEST_F(UIManagerTest, SelectedWeaponHighlightsOneSlotOrTheFist) {
    // With the fist chosen, the slot number is ignored: slot 2 stays dark like the other five.
    ui().UpdateSelectedWeapon(2, true);
    EXPECT_TRUE(Object("SelectedFist").activeSelf());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Object(("SelectedWeapon" + std::to_string(i)).c_str()).activeSelf()) << i;
    ui().UpdateSelectedWeapon(4, false);
    EXPECT_FALSE(Object("SelectedFist").activeSelf());
    EXPECT_TRUE(Object("SelectedWeapon4").activeSelf());
    ui().UpdateSelectedWeapon(17, false);  // out of range: everything off, nothing breaks
    EXPECT_FALSE(Object("SelectedWeapon4").activeSelf());
}

TEST_F(UIManagerTest, ZoomModeSwapsTheButtonSets) {
    ui().ZoomMode(true);
    // Zoom hides the movement buttons and the minimap and shows the scope, while the fire button
    // has to be there in zoom as well.
    EXPECT_FALSE(Object("dashBtn").activeSelf());
    EXPECT_FALSE(Object("Minimap").activeSelf());
    EXPECT_TRUE(Object("scope").activeSelf());
    EXPECT_TRUE(Object("fireBtn").activeSelf());
    ui().ZoomMode(false);
    EXPECT_TRUE(Object("jumpBtn").activeSelf());
    EXPECT_FALSE(Object("scope").activeSelf());
}

TEST_F(UIManagerTest, MissionPopUpAlsoWritesTheInstructionLine) {
    ui().ShowMissionPopUp("Find the car");
    EXPECT_EQ(TextOf("PopupLabel"), "Find the car");
    EXPECT_EQ(TextOf("Instruction"), "Find the car");
}

TEST_F(UIManagerTest, RewardPanelPaysOnceThroughItsButtonAfterCountingUp) {
    // Payments are compared with the balance found here, so the test does not depend on the
    // starting coins.
    int coins = Utils::InventoryCoins();
    ui().ShowRewardPanel(100);
    EXPECT_TRUE(Object("RewardPanel").activeSelf());
    world->RunFor(0.5f);
    EXPECT_EQ(Utils::InventoryCoins(), coins) << "nothing paid before the press";
    world->RunFor(1.5f);
    EXPECT_EQ(TextOf("Counter"), "100") << "counted up over its duration";
    auto& ui2 = world->System<UISystem>();
    ASSERT_TRUE(ui2.Click(Object("GetReward")));
    world->Step();
    EXPECT_EQ(Utils::InventoryCoins(), coins + 100);
    // The result of this click is ignored, since it does not matter whether the button refuses it
    // or accepts it without effect. Only the unchanged balance counts.
    ui2.Click(Object("GetReward"));
    world->Step();
    EXPECT_EQ(Utils::InventoryCoins(), coins + 100) << "a second press pays nothing more";
}

TEST_F(UIManagerTest, ReopenedRewardPanelCountsFromWhatItShows) {
    ui().ShowRewardPanel(40);
    world->RunFor(2);
    ASSERT_EQ(TextOf("Counter"), "40");
    ui().ShowRewardPanel(100);
    // Looks at the counter partway through, where a count that had restarted at 0 could still be
    // under 40.
    world->RunFor(0.75f);
    int shown = std::stoi(TextOf("Counter"));
    EXPECT_GE(shown, 40) << "starts from 40, not 0";
    world->RunFor(1.5f);
    EXPECT_EQ(TextOf("Counter"), "100");
}

TEST_F(UIManagerTest, DamageFlashRisesToItsPeakAndFadesOut) {
    ui().ScreenDamage();
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        world->Step();
        // The highest alpha over 60 frames is kept, because the flash peaks between calls and its
        // exact frame is not fixed. Values are sampled once per frame, so a range is accepted.
        peak = std::max(peak, ui().screenDamageOverlay->color.a);
    }
    EXPECT_GE(peak, 0.5f);
    EXPECT_LE(peak, 0.73f);
    world->RunFor(5);
    EXPECT_FLOAT_EQ(ui().screenDamageOverlay->color.a, 0.0f);
    EXPECT_FLOAT_EQ(ui().screenDamageOverlay->color.r, 1.0f) << "only the alpha changes";
}

TEST_F(UIManagerTest, RespectBannerHidesAfterFiveSeconds) {
    ui().ShowRespect();
    EXPECT_TRUE(Object("Respect").activeSelf());
    // Checked at 4.9 s and again at 5.1 s, which brackets the hiding moment without needing an
    // exact frame.
    world->RunFor(4.9f);
    EXPECT_TRUE(Object("Respect").activeSelf());
    world->RunFor(0.2f);
    EXPECT_FALSE(Object("Respect").activeSelf());
}
