#include <gtest/gtest.h>


#include "support/ShippedScript.h"

namespace {

// The shipped map script, run as `city --headless --scene Play --script
// content/scripts/CityMap.json` runs it: the Map button opens the full-screen
// map over the player, a drag pans it, so does the stick (the move axes),
// Back closes it, a tap on the corner map opens it again and the Map button
// closes it.
TEST(CityMapTest, TheFullMapOpensOverThePlayerPansWithADragAndTheStickAndCloses) {
    const auto run = testing_support::RunShippedScript("Play", "CityMap", 4);
    ASSERT_EQ(run.code, 0) << run.errors;
    std::vector<nlohmann::json> full, ortho, hudAlpha, camera, bigMap;
    std::vector<nlohmann::json> player;
    for (const nlohmann::json& j : run.probes) {
        if (j["probe"] == "field" && j["field"] == "fullScreen") full.push_back(j["value"]);
        if (j["probe"] == "field" && j["field"] == "orthographic") ortho.push_back(j["value"]);
        if (j["probe"] == "field" && j["field"] == "alpha") hudAlpha.push_back(j["value"]);
        if (j["probe"] == "position" && j["target"] == "Map Camera") camera.push_back(j["value"]);
        if (j["probe"] == "position" && j["target"] == "Player") player.push_back(j["value"]);
        if (j["probe"] == "active" && j["target"] == "Big Map") bigMap.push_back(j["value"]);
        if (j["probe"] == "log") {
            for (const auto& l : j["value"]) EXPECT_EQ(l.get<std::string>().find("[error]"), std::string::npos) << l;
        }
    }
    EXPECT_EQ(full, (std::vector<nlohmann::json>{false, true, false, true, false}));
    EXPECT_EQ(ortho, (std::vector<nlohmann::json>{false, true, false})) << "orthographic only full screen";
    EXPECT_EQ(hudAlpha, (std::vector<nlohmann::json>{1.0, 0.0, 1.0})) << "the player HUD steps aside and comes back";
    EXPECT_EQ(bigMap, (std::vector<nlohmann::json>{true, false}));
    ASSERT_EQ(camera.size(), 4u);
    ASSERT_EQ(player.size(), 2u);
    const float px = player[0][0].get<float>(), pz = player[0][2].get<float>();
    EXPECT_NEAR(camera[0][0].get<float>(), px, 0.01f) << "opened over the player";
    EXPECT_NEAR(camera[0][2].get<float>(), pz, 0.01f);
    // 200 pixels right and 100 up on a 1920 x 1080 canvas: 0.02 axis units a
    // canvas unit, 25 m an axis unit, against the finger.
    EXPECT_NEAR(camera[1][0].get<float>(), px - 100, 0.01f);
    EXPECT_NEAR(camera[1][2].get<float>(), pz - 50, 0.01f);
    // The stick full right and half down for 0.2 s at the play scene's
    // 150 m/s: 30 m east and 15 m south, give or take a frame.
    EXPECT_NEAR(camera[2][0].get<float>() - camera[1][0].get<float>(), 30, 2.5f);
    EXPECT_NEAR(camera[2][2].get<float>() - camera[1][2].get<float>(), -15, 1.25f);
    EXPECT_EQ(camera[2][1], camera[1][1]) << "at the map's height";
    const float nowX = player[1][0].get<float>(), nowZ = player[1][2].get<float>();
    EXPECT_NEAR(nowX, px, 0.05f) << "the stick panned the map, not the player";
    EXPECT_NEAR(nowZ, pz, 0.05f);
    EXPECT_NEAR(camera[3][2].get<float>(), nowZ, 0.01f) << "back over the player in the small view";
    EXPECT_LT(camera[3][0].get<float>(), nowX - 20) << "behind him, leaning to look ahead";
}

}  // namespace
