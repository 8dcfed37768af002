#include <gtest/gtest.h>

#include <limits>

#include "core/Utils.h"
#include "platform/engine/ProcessFlags.h"
#include "support/TestWorld.h"

using namespace game;

class UtilsTest : public ::testing::Test {
protected:
    // Built anew for each test, so every test starts with an empty profile.
    std::unique_ptr<engine::World> world = testing_support::MakeWorld();
};

TEST_F(UtilsTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Utils::InventoryCoins(), 100);
    EXPECT_EQ(Utils::InventoryHealthKits(), 0);
    EXPECT_EQ(Utils::InventoryCarRepairKits(), 0);
    EXPECT_EQ(Utils::InventoryVests(), 0);
    const int ammo[] = {24, 36, 60, 200, 10, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Utils::InventoryWeaponsAmmo(i), ammo[i]) << "slot " << i;
    EXPECT_EQ(Utils::MissionsCompleted(), -1);
    EXPECT_EQ(Utils::isFirstTime(), 0);
    EXPECT_FALSE(Utils::PrivacyPolicy());
}

TEST_F(UtilsTest, WritesGoToTheirKeysAndZeroIsNotTheDefault) {
    Utils::InventoryCoins(0);
    Utils::InventoryWeaponsAmmo(3, 0);
    Utils::MissionsCompleted(2);
    EXPECT_EQ(Utils::InventoryCoins(), 0);
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(3), 0);
    EXPECT_EQ(world->prefs.GetInt("Weapon3Ammo", -7), 0);
    EXPECT_EQ(world->prefs.GetInt("MissionsCompleted"), 2);
    Utils::InventoryCoins(-5);
    EXPECT_EQ(world->prefs.GetInt("Coins", -7), 0) << "counts are never stored negative";
    world->prefs.SetInt("Weapon2Ammo", -40);  // an old profile
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(2), 0);
    EXPECT_EQ(Utils::AddToCount(std::numeric_limits<int>::max() - 1, 5), std::numeric_limits<int>::max());
    EXPECT_EQ(Utils::AddToCount(3, std::numeric_limits<int>::min()), 0);
}

TEST_F(UtilsTest, SlotsBeyondFiveKeepEntriesOfTheirOwn) {
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(7), 0);
    Utils::InventoryWeaponsAmmo(7, 12);
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(7), 12);
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(0), 24) << "slot 0 is untouched";
}

TEST_F(UtilsTest, FlagLikeEntriesReadOnlyExactOne) {
    Utils::isFirstTime(2);
    // Anything but 1 is stored as 0. The fallback of -1 shows that the key was written.
    EXPECT_EQ(world->prefs.GetInt("FirstTime", -1), 0);
    Utils::isFirstTime(1);
    EXPECT_EQ(Utils::isFirstTime(), 1);
    world->prefs.SetInt("PRIVACY_POLICY", 2);
    EXPECT_FALSE(Utils::PrivacyPolicy());
    Utils::PrivacyPolicy(true);
    EXPECT_EQ(world->prefs.GetInt("PRIVACY_POLICY"), 1);
}

TEST_F(UtilsTest, ShufflerDrawsFromTheEndAndLeavesShortArraysAlone) {
    // Two generators with the same seed stay in step only while they draw equally often, so
    // comparing their next bits reveals any extra draw.
    engine::Random rng(7), mirror(7);
    std::vector<int> one{42};
    Utils::Shuffler(rng, one);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(rng.Bits(), mirror.Bits()) << "a single element draws nothing";

    engine::Random a(3), b(3);
    std::vector<int> two{1, 2};
    Utils::Shuffler(a, two);
    // Repeats the shuffle's single draw. With 1 the last element is swapped with itself and {1, 2}
    // stays; with 0 the two change places.
    int k = b.Range(0, 2);
    EXPECT_EQ(two, k == 1 ? std::vector<int>({1, 2}) : std::vector<int>({2, 1}));
    EXPECT_EQ(a.Bits(), b.Bits()) << "two elements draw exactly once";

    std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
    Utils::Shuffler(a, many);
    // Sorting brings back the original list only if no element was lost or duplicated; the order
    // itself is left open.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(UtilsTest, FlagsStartFalseInEveryWorldAndAreReachableByName) {
    Utils::isAnyMissionActive = true;
    EXPECT_EQ(engine::ProcessFlags::Get("Utils.isAnyMissionActive"), true);
    // The old world is destroyed before the new one is made, so the two never overlap. The static
    // flag outlives the first and has to be cleared for the second.
    world.reset();
    world = testing_support::MakeWorld();
    EXPECT_FALSE(Utils::isAnyMissionActive);
}
