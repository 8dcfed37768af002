#include <gtest/gtest.h>


#include "support/ShippedScript.h"

namespace {

// The shipped city walk, run as `city --headless --scene Play --script
// content/scripts/CityWalk.json` runs it: from the bank's sidewalk east along
// Central Avenue's north side, over the Elm Street crossing and along the
// park's sidewalk to Market Street.
TEST(CityWalkTest, ThePlayerWalksTwoBlocksOfSidewalkAndACrossing) {
    const auto run = testing_support::RunShippedScript("Play", "CityWalk", 28.2f);
    ASSERT_EQ(run.code, 0) << run.errors;
    std::vector<std::array<float, 3>> path;
    std::vector<int> coins;
    nlohmann::json scenes;
    for (const nlohmann::json& j : run.probes) {
        if (j["probe"] == "position") path.push_back(j["value"].get<std::array<float, 3>>());
        if (j["probe"] == "pref") coins.push_back(j["value"].is_null() ? 0 : j["value"].get<int>());
        if (j["probe"] == "scenes") scenes = j["value"];
    }
    ASSERT_GE(path.size(), 50u);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "City"), scenes.end()) << "the play scene starts in the city";

    // Street geometry of the layout: the bank's block ends at x 36.5, Elm
    // Street's carriageway (and its crossing) spans 36.5 .. 43.5, the park's
    // block starts at 43.5; the sidewalk band runs z -7.5 .. -3.
    bool onFirstBlock = false, onCrossing = false, onSecondBlock = false;
    float lastX = -1e9f;
    for (const auto& p : path) {
        EXPECT_GE(p[0], lastX - 0.01f) << "keeps going east";
        lastX = p[0];
        EXPECT_GT(p[2], -7.2f) << "stays on the sidewalk band at x " << p[0];
        EXPECT_LT(p[2], -3.3f) << "stays on the sidewalk band at x " << p[0];
        if (p[0] < 36 && std::fabs(p[1] - 0.15f) < 0.03f) onFirstBlock = true;
        if (p[0] > 37.5f && p[0] < 42.5f && std::fabs(p[1]) < 0.05f) onCrossing = true;
        if (p[0] > 44 && p[0] < 124 && std::fabs(p[1] - 0.15f) < 0.03f) onSecondBlock = true;
    }
    EXPECT_TRUE(onFirstBlock);
    EXPECT_TRUE(onCrossing) << "down the kerb onto the zebra";
    EXPECT_TRUE(onSecondBlock) << "up the kerb on the far side";
    EXPECT_GT(path.back()[0], 110) << "walked the park's block";
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_GT(coins[1], coins[0]) << "picked up the cash lying on the way";
}

}  // namespace
