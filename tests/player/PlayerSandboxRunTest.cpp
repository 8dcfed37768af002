#include <gtest/gtest.h>


#include "support/ShippedScript.h"

namespace {

// One line of the session's output: when it was taken, what was read and the value as JSON.
struct Probe {
    double t;
    std::string what;  // field name, "position", "pref" or "active"
    nlohmann::json value;
};

// The shipped sandbox script, run as `city --headless --scene PlayerSandbox`
// runs it: walk through the five pickups, dash, jump, aim and strafe, a hit
// on the vest, death, respawn.
TEST(PlayerSandboxRunTest, ScriptedRunWalksPicksUpDashesJumpsAimsDiesAndRespawns) {
    const auto run = testing_support::RunShippedScript("PlayerSandbox", "PlayerSandbox", 21);
    ASSERT_EQ(run.code, 0) << run.errors;
    std::vector<Probe> probes;
    for (const nlohmann::json& j : run.probes) {
        std::string what = j.contains("field") ? j["field"].get<std::string>() : j["probe"].get<std::string>();
        probes.push_back({j["t"].get<double>(), what, j["value"]});
    }
    auto at = [&](double t, const std::string& what) {
        for (const auto& p : probes)
            if (p.t == t && p.what == what) return p.value;
        ADD_FAILURE() << "no probe of " << what << " at " << t;
        return nlohmann::json();
    };

    int coinsBefore = at(0.5, "pref").get<int>();
    EXPECT_EQ(at(5.0, "pref").get<int>(), coinsBefore + 100) << "one cash pickup";
    EXPECT_GT(at(5.0, "position")[2].get<float>(), 20) << "walked past every pickup";
    EXPECT_FLOAT_EQ(at(5.0, "health").get<float>(), 100) << "the medkit healed";
    EXPECT_EQ(at(5.0, "wantedStars").get<int>(), 0) << "the star cleared the wanted level";
    EXPECT_FLOAT_EQ(at(7.5, "m_MoveSpeedMultiplier").get<float>(), 1.4f) << "dashing";
    EXPECT_NEAR(at(7.5, "stamina").get<float>(), 75, 1);
    EXPECT_GT(at(8.3, "position")[1].get<float>(), 1) << "in the air";
    EXPECT_EQ(at(10.0, "m_IsGrounded"), true) << "landed";
    EXPECT_EQ(at(11.0, "characterState").get<int>(), 2) << "aimed";
    EXPECT_FLOAT_EQ(at(12.2, "vestHealth").get<float>(), 98);
    EXPECT_FLOAT_EQ(at(12.2, "health").get<float>(), 100) << "the vest took the hit";
    EXPECT_EQ(at(12.2, "reactingToHit"), true);
    EXPECT_EQ(at(13.1, "isDead"), true);
    EXPECT_EQ(at(13.1, "characterState").get<int>(), 0);
    EXPECT_EQ(at(13.1, "isKinematic"), true) << "ragdoll";
    EXPECT_EQ(at(13.1, "active"), true) << "wasted banner";
    EXPECT_FLOAT_EQ(at(20.5, "health").get<float>(), 100) << "revived";
    EXPECT_EQ(at(20.5, "isDead"), false);
    auto respawned = at(20.5, "position");
    EXPECT_NEAR(respawned[0].get<float>(), 0, 0.05f);
    EXPECT_NEAR(respawned[2].get<float>(), -10, 0.05f) << "at the respawn point";
    EXPECT_GT(at(12.9, "position")[1].get<float>(), 0.85f) << "the figure stands";
    EXPECT_LT(at(16.0, "position")[1].get<float>(), 0.45f) << "the ragdoll lies on the ground";
    auto standing = at(20.8, "position");
    EXPECT_GT(standing[1].get<float>(), 0.85f) << "the revived figure stands";
    EXPECT_NEAR(standing[2].get<float>(), -10, 0.3f) << "with its player";
}

}  // namespace
