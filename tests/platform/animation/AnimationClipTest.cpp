#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Degrees about Y of a rotation about Y.
float Yaw(const Quaternion& q) { return math::EulerAngles(q).y; }

ClipLoadResult Parse(World& world, const char* text) {
    return ClipLoader::Parse(world, nlohmann::json::parse(text), "Test", "animations/Test.json");
}

// A turn about Y: 0 degrees at 0 s, 90 at 0.5 s, in a 1 s clip.
constexpr const char* Turn = R"({"length": 1, "loop": %s,
    "bones": {"Spine": [[0, [0, 0, 0, 1]], [0.5, [0, 0.7071068, 0, 0.7071068]]]},
    "rootHeight": [[0, 0], [0.5, -0.2]]})";

std::shared_ptr<const AnimationClip> TurnClip(World& world, bool loop) {
    char text[512];
    std::snprintf(text, sizeof text, Turn, loop ? "true" : "false");
    ClipLoadResult r = Parse(world, text);
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    return r.clip;
}

}  // namespace

TEST(AnimationClipTest, BetweenKeysTheRotationSlerpsAndALoopWrapsToItsFirstKey) {
    auto world = testing_support::MakeWorld();
    auto looping = TurnClip(*world, true);
    auto once = TurnClip(*world, false);
    ASSERT_TRUE(looping && once);
    struct Case {
        float normalized;
        float loopYaw, onceYaw, loopHeight;
    };
    // A linear mix of the quaternions would give 20.7 degrees at an eighth, not 22.5.
    const Case cases[] = {{0.125f, 22.5f, 22.5f, -0.05f},  {0.25f, 45, 45, -0.1f},   {0.5f, 90, 90, -0.2f},
                          {0.75f, 45, 90, -0.1f},          {1.25f, 45, 90, -0.1f},   {0.875f, 22.5f, 90, -0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        float t = looping->TimeAt(c.normalized);
        EXPECT_NEAR(Yaw(looping->SampleTrack(0, t)), c.loopYaw, 0.05f);
        EXPECT_NEAR(looping->SampleHeight(t), c.loopHeight, 1e-4f);
        EXPECT_NEAR(Yaw(once->SampleTrack(0, once->TimeAt(c.normalized))), c.onceYaw, 0.05f);
    }
}

TEST(AnimationClipTest, BadFilesNameTheFaultAndYieldNoClip) {
    auto world = testing_support::MakeWorld();
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"loop": true})", "animations/Test.json: length: a length in seconds above 0 is required"},
        {R"({"length": 1, "bones": {"Leg": [[0.5, [0, 0, 0, 1]], [0.2, [0, 0, 0, 1]]]}})",
         "bones.Leg[1]: times must increase"},
        {R"({"length": 1, "bones": {"Leg": [[2, [0, 0, 0, 1]]]}})", "bones.Leg[0]: time 2"},
        {R"({"length": 1, "bones": {"Leg": [[0, [0, 0, 1]]]}})", "bones.Leg[0]: a rotation is [x, y, z, w]"},
        {R"({"length": 1, "bones": {"Leg": [[0, [0, 0, 0, 0]]]}})", "a rotation of length 0"},
        {R"({"length": 1, "speed": 2})", "speed: unknown key"},
        {R"({"length": 1, "events": [{"name": "Hit", "time": 3}]})", "events[0]: an event is"},
    };
    for (const Case& c : cases) {
        ClipLoadResult r = Parse(*world, c.text);
        EXPECT_FALSE(r.clip) << c.text;
        EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << c.text << "\n" << r.ErrorText();
    }
}
