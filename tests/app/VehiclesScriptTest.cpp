#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/GameSession.h"
#include "support/TestWorld.h"

namespace {

// The shipped vehicles script in the play scene's city: walk to a parked
// sedan, get in with F (simple controls), drive it up Grand Boulevard and
// into Park Lane, get out, then take a car from its AI driver.
TEST(VehiclesScriptTest, AParkedCarIsDrivenAndTakingADrivenCarCostsAStar) {
    std::ostringstream out, errors;
    app::CommandLine options;
    options.headless = true;
    options.contentDir = testing_support::GameContentDir().string();
    options.scene = "Play";
    options.script = (testing_support::GameContentDir() / "scripts" / "Vehicles.json").string();
    int code = 0;
    {
        app::GameSession session(out, errors);
        code = session.Start(options);
        if (code == 0) code = session.RunHeadless(70);
    }
    ASSERT_EQ(code, 0) << errors.str();
    std::vector<nlohmann::json> probes;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) probes.push_back(nlohmann::json::parse(line));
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
    EXPECT_GT(at(19.2, car, "speed").get<float>(), 25);
    EXPECT_GT(at(19.2, car, "position")[2].get<float>(), 60) << "north up the boulevard";
    auto east = at(28.25, car, "position");
    EXPECT_GT(east[0].get<float>(), -40) << "turned east into Park Lane";
    EXPECT_GT(east[2].get<float>(), 80);
    EXPECT_EQ(at(58.9, "Player", "playerCarStatus"), 0) << "out again";
    EXPECT_EQ(at(58.9, car, "vehicleStatus"), 1) << "EmptyOn";
    EXPECT_EQ(at(58.9, "Vehicle Camera", "active"), false);
    EXPECT_EQ(at(58.9, "HUD/carHealthBarGroup", "active"), false);
    EXPECT_EQ(at(62.9, "AIVehicle", "vehicleStatus"), 2) << "an AI drives it";
    EXPECT_EQ(at(68.4, "Game State", "wantedStars"), 1) << "taking it costs one star";
    EXPECT_EQ(at(68.4, "AIVehicle", "vehicleStatus"), 3);
    EXPECT_EQ(at(68.4, "HUD/carHealthBarGroup", "active"), true);
}

}  // namespace
