// The game played with keys alone (the gamepad presses the same keys): the
// consent screen, the main menu and its weapon shop, then the pause panel in
// the city, left with gamepad A (Return and Jump held together). No step of
// the script clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/runner/GameSession.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(MenuKeysTest, ConsentMenuShopPurchaseAndPausePanelWorkWithKeysOnly) {
    fs::path dir = fs::temp_directory_path() / ("city-menu-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    testing_support::ScopedEnv env("CITY_DATA_DIR", dir.c_str());
    fs::path script = testing_support::GameContentDir() / "scripts" / "MenuKeys.json";
    std::ostringstream out, errors;
    app::CommandLine options;
    options.headless = true;
    options.contentDir = testing_support::GameContentDir().string();
    options.script = script.string();
    int code = 0;
    {
        app::GameSession session(out, errors);
        code = session.Start(options);
        if (code == 0) code = session.RunHeadless(37);
    }
    fs::remove_all(dir);
    ASSERT_EQ(code, 0) << errors.str();

    std::map<std::string, nlohmann::json> at;  // "t what" -> value
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        nlohmann::json l = nlohmann::json::parse(line);
        std::string what = l.contains("field") ? l.value("target", "") + "." + l["field"].get<std::string>()
                           : l.contains("key") ? l["key"].get<std::string>()
                           : l.contains("target") ? l["target"].get<std::string>()
                                                  : l["probe"].get<std::string>();
        char t[16];
        std::snprintf(t, sizeof t, "%.1f ", l["t"].get<double>());
        at[t + what] = l["value"];
    }
    auto value = [&](const char* key) {
        auto it = at.find(key);
        EXPECT_NE(it, at.end()) << "no probe " << key;
        return it == at.end() ? nlohmann::json() : it->second;
    };
    EXPECT_EQ(value("0.5 Canvas/Privacy Policy/Accept.hasFocus"), true);
    EXPECT_EQ(value("1.1 PRIVACY_POLICY"), 1) << "Return accepted";
    EXPECT_EQ(value("8.0 scenes")[0], "MainMenu");
    EXPECT_EQ(value("8.0 Canvas/Play.hasFocus"), true) << "the menu starts on Play";
    EXPECT_EQ(value("8.2 Canvas/Shop.hasFocus"), true) << "left of Play";
    EXPECT_EQ(value("8.4 Canvas/Weapon Shop"), true) << "Return opened the shop";
    EXPECT_EQ(value("8.4 Canvas/Weapon Shop/Menu Entry Pistol.hasFocus"), true) << "on its first entry";
    EXPECT_EQ(value("8.8 Canvas/Weapon Shop.currentIndex"), 2) << "two to the right: the rifle";
    EXPECT_EQ(value("9.2 Canvas/Weapon Shop.currentIndex"), 0) << "and back to the pistol";
    EXPECT_EQ(value("9.4 Canvas/Weapon Shop/Menu Buy.hasFocus"), true);
    EXPECT_EQ(value("9.2 Weapon0Ammo"), nullptr) << "nothing bought yet";
    EXPECT_EQ(value("9.6 Weapon0Ammo"), 48) << "bought: 24 owned and a pack of 24";
    EXPECT_EQ(value("9.6 Coins"), 0);
    EXPECT_EQ(value("9.8 Canvas/Weapon Shop"), false) << "B (Backspace) went back";
    EXPECT_EQ(value("9.8 Canvas/Shop.hasFocus"), true) << "the focus is where it was";
    EXPECT_EQ(value("22.0 scenes")[0], "Play") << "Return on Play";
    EXPECT_EQ(value("36.0 HUD/PausePanel"), true) << "Escape paused";
    EXPECT_LT(value("36.0 timeScale").get<double>(), 0.001);
    EXPECT_EQ(value("36.0 HUD/PausePanel/Resume.hasFocus"), true);
    EXPECT_EQ(value("36.2 HUD/PausePanel/Restart.hasFocus"), true);
    EXPECT_EQ(value("36.5 HUD/PausePanel"), false) << "Return on Resume";
    EXPECT_EQ(value("36.5 timeScale"), 1.0);
    // Gamepad A is Return and Jump at once, held on past the panel: the
    // press was the panel's, the player does not jump.
    EXPECT_EQ(value("36.5 Player.m_Jump"), false);
    EXPECT_NEAR(value("36.9 Player")[1].get<double>(), value("36.7 Player")[1].get<double>(), 0.02);
    EXPECT_EQ(value("36.9 Player.m_IsGrounded"), true);
}

}  // namespace
