#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/GameSession.h"
#include "support/TestWorld.h"

namespace {

std::vector<nlohmann::json> RunGame(const std::string& script, float seconds, int& code, std::string& err) {
    std::ostringstream out, errors;
    app::CommandLine options;
    options.headless = true;
    options.contentDir = testing_support::GameContentDir().string();
    options.script = script;
    {
        // The inner block destroys the session before its streams are read, so text printed during
        // shutdown is collected too.
        app::GameSession session(out, errors);
        code = session.Start(options);
        if (code == 0) code = session.RunHeadless(seconds);
    }
    err = errors.str();
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

// The shipped flow script: consent, loading screen, main menu, play button,
// interstitial, loading screen, the city with its environment scene.
TEST(GameFlowTest, ConsentLoadingMenuAndPlayThroughTheRealScenes) {
    int code = 0;
    std::string err;
    auto lines = RunGame((testing_support::GameContentDir() / "scripts" / "Flow.json").string(), 21, code, err);
    ASSERT_EQ(code, 0) << err;
    auto scenesAt = [&](double t) {
        for (const auto& l : lines)
            if (l["probe"] == "scenes" && l["t"] == t) return l["value"];
        return nlohmann::json();
    };
    EXPECT_EQ(lines.front()["value"], true) << "the consent panel shows on a first launch";
    EXPECT_EQ(scenesAt(8.0), nlohmann::json::array({"MainMenu"}));
    EXPECT_EQ(scenesAt(20.0), nlohmann::json::array({"Play", "Bus Sim Env", "City", "Transition"}))
        << "play starts in the city, with the border strip that streams the areas";
}

// The shipped script through the menu shop, into play past the menu's banner:
// pause (its interstitial, then the panel), resume, the in-play shop and back.
TEST(GameFlowTest, MenuShopPauseAndInPlayShopAreReachableThroughTheRealScenes) {
    int code = 0;
    std::string err;
    auto lines =
        RunGame((testing_support::GameContentDir() / "scripts" / "MenuShopAndPause.json").string(), 32, code, err);
    ASSERT_EQ(code, 0) << err;
    std::vector<nlohmann::json> values;
    for (const auto& l : lines) values.push_back(l["value"]);
    const std::vector<nlohmann::json> expected = {true, true, true, true, false, 1.0};
    EXPECT_EQ(values, expected) << "menu shop open, closed; pause panel up; in-play shop up, then hidden at time scale 1";
}
