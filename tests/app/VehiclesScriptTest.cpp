#include <gtest/gtest.h>

#include <cmath>

#include "support/ShippedScript.h"

namespace {

// The shipped vehicles script in the play scene's city: walk to a parked
// sedan, get in with F (simple controls), drive it round the block of the
// bank (north up Grand Boulevard, east along Park Lane, south down Elm
// Street, west along Central Avenue, north again) back to where it stood,
// get out, then take a car from its AI driver, who stops for him. Traffic
// is held to one car there: spawned cars are all named "AIVehicle", and with
// more than one the teleport and the probes could each pick a different one.
TEST(VehiclesScriptTest, AParkedCarIsDrivenAndTakingADrivenCarCostsAStar) {
    const auto run = testing_support::RunShippedScript("Play", "Vehicles", 82);
    ASSERT_EQ(run.code, 0) << run.errors;
    const std::vector<nlohmann::json>& probes = run.probes;
    auto at = [&](double t, const std::string& target, const std::string& what) {
        for (const auto& p : probes) {
            std::string kind = p.contains("field") ? p["field"].get<std::string>() : p["probe"].get<std::string>();
            if (std::abs(p["t"].get<double>() - t) < 1e-3 && p["target"] == target && kind == what) return p["value"];
        }
        ADD_FAILURE() << "no probe of " << target << " " << what << " at " << t;
        return nlohmann::json();
    };
    const std::string car = "Parked Car_Sedan 1";
    EXPECT_EQ(at(7.0, "HUD/GetIn Button", "active"), true);
    EXPECT_EQ(at(7.6, "Player", "gettingOnCar"), true);
    EXPECT_EQ(at(12.5, car, "vehicleStatus"), 3) << "Player";
    EXPECT_EQ(at(12.5, "Vehicle Camera", "active"), true);
    EXPECT_EQ(at(12.5, "HUD/Tachometer", "active"), true);
    EXPECT_EQ(at(12.5, "HUD/carHealthBarGroup", "active"), true);
    EXPECT_EQ(at(12.5, "Game State", "wantedStars"), 0) << "a parked car costs no star";
    EXPECT_GT(at(19.2, car, "speed").get<float>(), 20);
    // After each right turn the car is on the next side of the block, in its own half of the street.
    struct Side {
        double t;
        const char* street;
        float x0, x1, z0, z1;
    } sides[] = {
        {24.55, "Park Lane, eastbound", -45, 30, 84.5f, 88},
        {37.25, "Elm Street, southbound", 36.5f, 40, -7.5f, 80},
        {50.4, "Central Avenue, westbound", -51.5f, 30, -14.5f, -7.5f},
        {63.35, "Grand Boulevard, northbound", -58.5f, -51.5f, -7.5f, 84.5f},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.street);
        auto p = at(side.t, car, "position");
        EXPECT_GT(p[0].get<float>(), side.x0);
        EXPECT_LT(p[0].get<float>(), side.x1);
        EXPECT_GT(p[2].get<float>(), side.z0);
        EXPECT_LT(p[2].get<float>(), side.z1);
    }
    auto start = at(12.5, car, "position"), back = at(66.9, car, "position");
    EXPECT_LT(std::hypot(back[0].get<float>() - start[0].get<float>(), back[2].get<float>() - start[2].get<float>()), 3)
        << "round the whole block and back where it stood";
    EXPECT_EQ(at(70.4, "Player", "playerCarStatus"), 0) << "out again";
    EXPECT_EQ(at(70.4, car, "vehicleStatus"), 1) << "EmptyOn";
    EXPECT_EQ(at(70.4, "Vehicle Camera", "active"), false);
    EXPECT_EQ(at(70.4, "HUD/carHealthBarGroup", "active"), false);
    EXPECT_EQ(at(74.4, "AIVehicle", "vehicleStatus"), 2) << "an AI drives it";
    EXPECT_EQ(at(74.4, "AI Controller", "currentVehicles"), 1) << "the only car, so its name is unambiguous";
    EXPECT_EQ(at(74.45, "HUD/GetIn Button", "active"), true) << "F only once the player stands at its handle";
    // Its driver stopped for the player at once and it stands there while he gets in.
    EXPECT_LT(std::abs(at(76.0, "AIVehicle", "speed").get<float>()), 0.5f);
    auto stood = at(76.0, "AIVehicle", "position"), seated = at(79.9, "AIVehicle", "position");
    EXPECT_LT(std::hypot(seated[0].get<float>() - stood[0].get<float>(), seated[2].get<float>() - stood[2].get<float>()),
              0.1f);
    EXPECT_LT(std::abs(at(79.9, "AIVehicle", "speed").get<float>()), 0.5f);
    EXPECT_EQ(at(79.9, "Game State", "wantedStars"), 1) << "taking it costs one star";
    EXPECT_EQ(at(79.9, "AIVehicle", "vehicleStatus"), 3);
    EXPECT_EQ(at(79.9, "HUD/carHealthBarGroup", "active"), true);
}

}  // namespace
