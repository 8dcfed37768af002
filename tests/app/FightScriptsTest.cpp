#include <gtest/gtest.h>

#include <filesystem>

#include "support/ShippedScript.h"
#include "platform/engine/PreferenceStore.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A profile of its own for each test, optionally with the first-run tutorial
// cleared (people's deaths then raise the wanted level).
struct Profile {
    fs::path dir;
    testing_support::ScopedEnv env;
    explicit Profile(const char* name, bool tutorialCleared)
        : dir(fs::temp_directory_path() / ("city-fight-" + std::string(name) + "-" + std::to_string(::getpid()))),
          env("CITY_DATA_DIR", dir.c_str()) {
        fs::remove_all(dir);
        if (!tutorialCleared) return;
        engine::PreferenceStore store;
        store.Open(dir / "prefs.json");
        store.SetInt("FirstTime", 1);
        store.Flush();
    }
    ~Profile() { fs::remove_all(dir); }
};

struct ScriptRun {
    int code = 0;
    std::string errors;
    std::vector<nlohmann::json> lines;

    // The value of the probe of `what` (a field, "pref" key, "active" target, ...) at time t.
    nlohmann::json At(double t, const std::string& what) const {
        for (const auto& l : lines) {
            if (l["t"].get<double>() != t) continue;
            std::string key = l.contains("field") ? l["field"].get<std::string>()
                              : l.contains("key") ? l["key"].get<std::string>()
                              : l.contains("target") ? l["target"].get<std::string>()
                              : l.contains("name")   ? l["name"].get<std::string>()
                              : l["probe"].get<std::string>();
            if (key == what) return l["value"];
        }
        ADD_FAILURE() << "no probe of " << what << " at " << t;
        return nullptr;
    }
    // The probe of a field on one object, where several objects probe the same field.
    nlohmann::json At(double t, const std::string& target, const std::string& field) const {
        for (const auto& l : lines)
            if (l["t"].get<double>() == t && l.value("target", "") == target && l.value("field", "") == field)
                return l["value"];
        ADD_FAILURE() << "no probe of " << target << "." << field << " at " << t;
        return nullptr;
    }
};

ScriptRun Play(const char* scene, const char* script, float seconds) {
    testing_support::ShippedScriptRun played =
        testing_support::RunShippedScript(scene, std::filesystem::path(script).stem().string(), seconds);
    ScriptRun run;
    run.code = played.code;
    run.errors = std::move(played.errors);
    run.lines = std::move(played.probes);
    return run;
}

TEST(FightScriptsTest, FourPunchesOf25KillAPedestrianWhoFallsAsARagdollAndRaiseTheWantedLevel) {
    Profile profile("fists", true);
    ScriptRun r = Play("FightYard", "FistFight.json", 5);
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.At(0.3, "health"), 100.0);
    EXPECT_EQ(r.At(1.0, "health"), 75.0);
    EXPECT_EQ(r.At(2.1, "health"), 50.0);
    EXPECT_EQ(r.At(3.2, "health"), 25.0);
    EXPECT_EQ(r.At(1.0, "reactingToHit"), true) << "each punch plays a hit reaction";
    EXPECT_EQ(r.At(4.3, "isDead"), true);
    EXPECT_EQ(r.At(4.3, "isKinematic"), false) << "the body is a ragdoll";
    EXPECT_EQ(r.At(4.3, "wantedStars"), 1);
}

TEST(FightScriptsTest, PistolRoundsBoughtInTheMenuAreFiredAtAPersonReloadedAndFoundAgainAfterARestart) {
    Profile profile("ammo", false);
    ScriptRun first = Play("MainMenu", "AmmoShop.json", 26);
    ASSERT_EQ(first.code, 0) << first.errors;
    EXPECT_EQ(first.At(1.7, "Weapon0Ammo"), 48) << "24 owned and a pack of 24";
    EXPECT_EQ(first.At(1.7, "Coins"), 0) << "100 coins paid the price of 100";
    EXPECT_EQ(first.At(16.0, "currentAmmo"), 12);
    EXPECT_EQ(first.At(16.0, "totalAmmo"), 36);
    EXPECT_EQ(first.At(16.0, "health"), 100.0);
    EXPECT_EQ(first.At(16.6, "zoom"), 1.0) << "aimed, the camera is pulled in";
    EXPECT_EQ(first.At(16.6, "fieldOfView"), 45.0);
    EXPECT_LT(first.At(16.6, "health").get<double>(), 100.0) << "the shots hit him";
    EXPECT_EQ(first.At(17.8, "isDead"), true);
    EXPECT_EQ(first.At(20.7, "currentAmmo"), 0) << "a magazine fired";
    EXPECT_EQ(first.At(20.7, "WeaponUtils.isReloading"), true);
    EXPECT_EQ(first.At(20.7, "HUD/Reloading"), true) << "the reload is shown";
    EXPECT_EQ(first.At(21.2, "fieldOfView"), 60.0) << "the view widens back";
    EXPECT_EQ(first.At(25.2, "currentAmmo"), 12) << "reloaded after 4 s";
    EXPECT_EQ(first.At(25.2, "totalAmmo"), 24);
    EXPECT_EQ(first.At(25.7, "Weapon0Ammo"), 36) << "put away: the twelve fired are gone";

    ScriptRun second = Play("MainMenu", "AmmoShopRestart.json", 15);
    ASSERT_EQ(second.code, 0) << second.errors;
    EXPECT_EQ(second.At(0.5, "Weapon0Ammo"), 36);
    EXPECT_EQ(second.At(14.5, "currentAmmo"), 12);
    EXPECT_EQ(second.At(14.5, "totalAmmo"), 24) << "the reserve as it was left";
}

TEST(FightScriptsTest, AGrenadeBlowsUpATrafficCarAndItsDriverAndReachesFiveMetresOnly) {
    Profile profile("grenade", false);
    ScriptRun r = Play("FightYard", "GrenadeCar.json", 5);
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_TRUE(r.At(0.6, "Grenade Car", "driver").is_string()) << "someone at the wheel";
    EXPECT_EQ(r.At(4.9, "Grenade Car", "health"), 0.0);
    EXPECT_EQ(r.At(4.9, "blasted"), true);
    EXPECT_EQ(r.At(4.9, "Grenade Car/Drivers"), false) << "the driver is gone with the car";
    EXPECT_EQ(r.At(4.9, "Bystander Near", "isDead"), true) << "4 m from the grenade";
    EXPECT_EQ(r.At(4.9, "Bystander Far", "health"), 100.0) << "13 m away";
    EXPECT_EQ(r.At(4.9, "Player", "health"), 100.0) << "grenades spare the thrower";
}

TEST(FightScriptsTest, ACarShotUntilItSmokesAndBlowsUpHurtsThePlayerBesideItAndKillsHimInside) {
    Profile profile("carblast", false);
    ScriptRun r = Play("FightYard", "CarBlast.json", 20);
    ASSERT_EQ(r.code, 0) << r.errors;
    EXPECT_LE(r.At(2.2, "Shot Car", "health").get<double>(), 40.0);
    EXPECT_EQ(r.At(2.2, "Shot Car/Blast Effects/Blast Smoke"), true) << "smoking at 40 or less";
    EXPECT_EQ(r.At(3.7, "Shot Car", "blasted"), true);
    EXPECT_EQ(r.At(3.7, "Player", "isDead"), true) << "he took the blast 4.5 m away";
    EXPECT_EQ(r.At(12.5, "Player", "health"), 100.0) << "respawned";
    EXPECT_EQ(r.At(19.0, "Parked Car", "vehicleStatus"), 3) << "he sits in the parked car";
    EXPECT_EQ(r.At(19.8, "Parked Car", "blasted"), true);
    EXPECT_EQ(r.At(19.8, "playerIsDead"), true) << "PlayerDied for the driver";
    EXPECT_EQ(r.At(19.8, "Player", "health"), 0.0);
    EXPECT_EQ(r.At(19.8, "HUD/Wasted"), true);
}

}  // namespace
