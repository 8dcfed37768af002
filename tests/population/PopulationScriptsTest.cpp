// The shipped population scripts, run as `city --headless --scene Play
// --script content/scripts/<name>.json` runs them, by a returning player
// (the first-run tutorial cleared, so deaths raise the wanted level).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/runner/GameSession.h"
#include "platform/engine/PreferenceStore.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

struct ScriptRun {
    std::multimap<std::pair<double, std::string>, Json> probes;  // (t, what) -> value

    // The value probed at `t`: a field by its name, otherwise by the probe's target.
    Json at(double t, const std::string& what) const {
        auto it = probes.find({t, what});
        if (it == probes.end()) {
            ADD_FAILURE() << "no probe of " << what << " at " << t;
            return Json();
        }
        return it->second;
    }
    static float Distance(const Json& a, const Json& b) {
        if (!a.is_array() || !b.is_array()) return 1e9f;
        float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
        return std::sqrt(dx * dx + dz * dz);
    }
};

ScriptRun RunScript(const std::string& script, float seconds) {
    auto dataDir = std::filesystem::temp_directory_path() / ("city-population-" + script + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    testing_support::ScopedEnv env("CITY_DATA_DIR", dataDir.c_str());
    {
        engine::PreferenceStore profile;
        profile.Open(engine::PreferenceStore::DefaultPath());
        profile.SetInt("FirstTime", 1);  // the first-run tutorial is behind this player
        profile.Flush();
    }
    std::ostringstream out, errors;
    app::CommandLine options;
    options.headless = true;
    options.contentDir = testing_support::GameContentDir().string();
    options.scene = "Play";
    options.script = (testing_support::GameContentDir() / "scripts" / (script + ".json")).string();
    int code = 0;
    {
        app::GameSession session(out, errors);
        code = session.Start(options);
        if (code == 0) code = session.RunHeadless(seconds);
    }
    EXPECT_EQ(code, 0) << errors.str();
    ScriptRun run;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("probe")) continue;
        std::string what = j.contains("field") ? j["field"].get<std::string>()
                           : j.contains("target") ? j["target"].get<std::string>()
                                                  : j["probe"].get<std::string>();
        run.probes.insert({{j["t"].get<double>(), what}, j["value"]});
    }
    std::filesystem::remove_all(dataDir);
    return run;
}

// The city fills to its budgets around a walking player; once he is far
// away everyone left behind is removed and the budgets fill again around him.
TEST(PopulationScriptsTest, TheCityFillsAroundThePlayerAndTheFarAreRemoved) {
    ScriptRun r = RunScript("PopulationAround", 26);
    EXPECT_EQ(r.at(12.0, "currentHumans"), 8);
    EXPECT_EQ(r.at(12.0, "currentVehicles"), 8);
    EXPECT_GT(ScriptRun::Distance(r.at(12.0, "Player"), r.at(13.1, "Player")), 150) << "teleported far";
    EXPECT_LE(r.at(13.1, "currentHumans").get<int>(), 2) << "the people left behind are gone";
    EXPECT_LE(r.at(13.1, "currentVehicles").get<int>(), 2) << "and the traffic";
    EXPECT_EQ(r.at(25.0, "currentHumans"), 8);
    EXPECT_EQ(r.at(25.0, "currentVehicles"), 8);
    EXPECT_LT(ScriptRun::Distance(r.at(25.0, "Pedestrian"), r.at(25.0, "Player")), 150);
    EXPECT_LT(ScriptRun::Distance(r.at(25.0, "AIVehicle"), r.at(25.0, "Player")), 150);
}

// The player walks up to a bystander and kills him with four punches where
// he stands (the police scripts all start so), deep in a block, thirty
// metres from the nearest road; the death raises one star; a police car
// comes within 50 m, drives by road to the point nearest him, pulls up and
// lets out an officer, who runs at the player and shoots once a second: the
// vest goes first, then health.
TEST(PopulationScriptsTest, AKillBringsAPoliceCarWhoseOfficerShootsThePlayer) {
    ScriptRun r = RunScript("PoliceChase", 61);
    EXPECT_EQ(r.at(10.1, "isDead"), true) << "four punches of 25";
    EXPECT_EQ(r.at(10.1, "wantedStars"), 1);
    EXPECT_LE(ScriptRun::Distance(r.at(10.1, "Police Car"), r.at(10.1, "Player")), 50.5f);
    EXPECT_EQ(r.at(50.0, "reached"), true);
    EXPECT_EQ(r.at(50.0, "policeSpawned"), true);
    EXPECT_EQ(r.at(50.0, "state"), 1) << "the officer is after the player";
    EXPECT_LE(ScriptRun::Distance(r.at(50.0, "Police Car"), r.at(50.0, "Player")), 35)
        << "pulled up by the road's point nearest him";
    EXPECT_LE(ScriptRun::Distance(r.at(60.0, "Police Officer"), r.at(60.0, "Player")), 10.5f) << "in his reach";
    // Probed each second from 11 to 49 s: shots wear the vest down while health stays full.
    bool vestWorn = false;
    for (int t = 11; t < 50; ++t) {
        float vest = r.at(t, "vestHealth").get<float>();
        if (vest > 0) {
            EXPECT_EQ(r.at(t, "health"), 100) << "health is hit only once the vest is gone, at " << t;
        }
        vestWorn = vestWorn || (vest > 0 && vest < 3);
    }
    EXPECT_TRUE(vestWorn) << "the vest took shots";
    EXPECT_EQ(r.at(60.0, "vestHealth"), 0) << "the vest broke first";
    float lost = r.at(50.0, "vestHealth").get<float>() + r.at(50.0, "health").get<float>() -
                 r.at(60.0, "vestHealth").get<float>() - r.at(60.0, "health").get<float>();
    EXPECT_NEAR(lost, 10, 2) << "one point a second";
    EXPECT_LT(r.at(60.0, "health").get<float>(), 100);
}

// Getting beyond the officer's give-up distance ends the chase though the
// player is still wanted; touching a "Star" pickup clears the wanted level
// and ends it at once.
TEST(PopulationScriptsTest, TheChaseEndsBeyondTheGiveUpDistanceOrAtAStar) {
    {
        SCOPED_TRACE("getting away");
        ScriptRun r = RunScript("PoliceEscape", 31);
        EXPECT_EQ(r.at(30.0, "state"), 1);
        EXPECT_EQ(r.at(30.2, "state"), 0);
        EXPECT_GE(r.at(30.2, "wantedStars").get<int>(), 1) << "still wanted";
        EXPECT_GT(ScriptRun::Distance(r.at(30.2, "Police Officer"), r.at(30.2, "Player")), 35) << "beyond his give-up distance";
    }
    {
        SCOPED_TRACE("a star pickup");
        ScriptRun r = RunScript("PoliceStar", 31);
        EXPECT_EQ(r.at(30.0, "state"), 1);
        EXPECT_EQ(r.at(30.2, "wantedStars"), 0);
        EXPECT_EQ(r.at(30.2, "state"), 0);
    }
}

// The officer's death takes his car away and frees the police slot 15 s
// later: the next car comes then, not before.
TEST(PopulationScriptsTest, AnOfficersDeathFreesTheSlotForTheNextCarFifteenSecondsLater) {
    ScriptRun r = RunScript("PoliceSlot", 46);
    EXPECT_EQ(r.at(30.0, "policeSpawned"), true);
    EXPECT_EQ(r.at(30.1, "wantedStars"), 2) << "the officer's death is a star too";
    // The slot's entries: the car's reads null once the car is gone.
    EXPECT_EQ(r.at(30.1, "policeCars"), Json::array({nullptr})) << "his car went with him, its entry stays";
    EXPECT_EQ(r.at(30.1, "policeOfficers").size(), 1u);
    EXPECT_EQ(r.at(44.5, "policeCars"), Json::array({nullptr})) << "the slot is still taken";
    EXPECT_EQ(r.at(45.5, "policeOfficers").size(), 0u) << "freed";
    Json next = r.at(45.5, "policeCars");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_FALSE(next[0].is_null()) << "the next car came";
    EXPECT_LE(ScriptRun::Distance(r.at(45.5, "Police Car"), r.at(45.5, "Player")), 50.5f);
}

}  // namespace
