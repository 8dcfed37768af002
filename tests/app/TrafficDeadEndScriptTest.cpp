#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/ShippedScript.h"

namespace {

// The shipped dead-end script in the play scene's city: the player walks out
// along the outskirt road (Canal Street's continuation east of the city) and
// looks east to its end at x = 500, a dead end while the off-road area is not
// loaded; the one car allowed is put on its lanes ahead of him, drives to the
// end and, seen there, turns round in a few legs on the carriageway and
// drives back west in its lane.
TEST(TrafficDeadEndScriptTest, ACarAtTheOutskirtRoadsEndTurnsRoundInViewAndDrivesBack) {
    const auto run = testing_support::RunShippedScript("Play", "TrafficDeadEnd", 31);
    ASSERT_EQ(run.code, 0) << run.errors;
    const std::vector<nlohmann::json>& probes = run.probes;

    int legs = 0, positions = 0;
    float furthest = 0, north = -1e9f, south = 1e9f;
    nlohmann::json last;
    for (const auto& p : probes) {
        if (p["probe"] == "scenes") {
            for (const auto& scene : p["value"]) EXPECT_NE(scene, "Offroad") << "the road's far end is open";
        } else if (p.value("field", "") == "turnLegs") {
            legs = std::max(legs, p["value"].get<int>());
        } else if (p["probe"] == "position" && p["target"] == "AIVehicle") {
            ++positions;
            furthest = std::max(furthest, p["value"][0].get<float>());
            north = std::max(north, p["value"][2].get<float>());
            south = std::min(south, p["value"][2].get<float>());
            last = p["value"];
        } else if (p.value("field", "") == "unsticks") {
            EXPECT_EQ(p["value"], 0) << "turned by driving, not put back";
        } else if (p.value("field", "") == "currentVehicles") {
            EXPECT_EQ(p["value"], 1) << "one car all along, so every probe saw the same one";
        }
    }
    ASSERT_GT(positions, 40);
    EXPECT_GE(legs, 2) << "backed and filled to turn round";
    EXPECT_LT(furthest, 500) << "no further than the road goes";
    // The carriageway runs from z = -215.5 to -208.5; the car's centre keeps well inside it.
    EXPECT_LT(north, -209.5f);
    EXPECT_GT(south, -214.5f);
    EXPECT_LT(last[0].get<float>(), 420) << "drove back west";
    EXPECT_NEAR(last[2].get<float>(), -210.25f, 0.5f) << "in the westbound lane";
}

}  // namespace
