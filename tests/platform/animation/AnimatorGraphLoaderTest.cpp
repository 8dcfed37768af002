#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorGraphLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AnimatorGraphLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { world = testing_support::MakeWorld(); }
    // Skips the file lookup: the path given here serves to label the error messages. The text must
    // be well-formed JSON, because nlohmann's parse throws on a syntax error before the loader
    // sees it.
    AnimatorGraphLoadResult Parse(const char* json) {
        return AnimatorGraphLoader::Parse(*world, nlohmann::json::parse(json), "Case", "animators/Case.json");
    }
    std::unique_ptr<World> world;
};

TEST_F(AnimatorGraphLoaderTest, ReadsParametersLayersStatesAndTransitions) {
    AnimatorGraphLoadResult result = AnimatorGraphLoader::Load(*world, "TestCharacter");
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    const AnimatorGraph& g = *result.graph;
    ASSERT_EQ(g.layers.size(), 3u);
    // FindParameter gives an index into the parameter list, and the states and transitions refer
    // to parameters in the same way.
    EXPECT_EQ(g.parameters[g.FindParameter("OnGround")].defaultBool, true);
    EXPECT_EQ(g.parameters[g.FindParameter("React0")].type, AnimatorParameterType::Trigger);
    const AnimatorLayerDef& base = g.layers[0];
    EXPECT_EQ(base.states[base.defaultState].name, "Grounded");
    const AnimatorStateDef& grounded = base.states[g.FindState(0, "Grounded")];
    // The file names the parameter, while the loaded state holds its index, so the two lookups
    // must agree.
    EXPECT_EQ(grounded.rootSpeedParameter, g.FindParameter("Forward"));
    EXPECT_FLOAT_EQ(grounded.turnRate, 90.0f);
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    // The any-state list holds positions in the layer's transition list, not transitions, so it
    // takes two steps to reach the target state.
    EXPECT_EQ(base.transitions[base.anyStateTransitions[0]].to, g.FindState(0, "React0"));
    EXPECT_FLOAT_EQ(g.layers[2].defaultWeight, 0.5f);
    EXPECT_FLOAT_EQ(g.layers[1].defaultWeight, 0.0f) << "layers above the base start at weight 0";
}

struct BrokenGraph {
    // An owning string, because several cases are joined from pieces at run time.
    std::string json;
    const char* expected;
};

TEST_F(AnimatorGraphLoaderTest, BrokenGraphsNameTheFileAndThePlace) {
    const char* state = R"({"name": "A", "length": 1})";
    std::string a = std::string(R"({"layers": [{"name": "L", "states": [)") + state;
    const BrokenGraph cases[] = {
        {"[]", "an animator graph is an object"},
        {R"({"layers": []})", "layers: at least one layer is required"},
        {R"({"layers": [{"name": "L"}], "extra": 1})", "extra: unknown key"},
        {R"({"parameters": [{"name": "p", "type": "Vector"}], "layers": [{"name": "L"}]})",
         "parameters[0].type: 'Vector' is not Float, Int, Bool or Trigger"},
        {R"({"parameters": [{"name": "p", "type": "Int", "default": 0.5}], "layers": [{"name": "L"}]})",
         "parameters[0].default: expected an integer"},
        {R"({"parameters": [{"name": "p", "type": "Int"}, {"name": "p", "type": "Bool"}], "layers": [{"name": "L"}]})",
         "parameters[1]: the parameter 'p' is declared twice"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})", "layers[0].states[0]: \"length\" is required"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})",
         "layers[0].states[0].length: must be a number above 0"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "lenght": 2}]}]})",
         "states[0].lenght: unknown key"},
        {(a + "," + state + "]}]}"), "states[1]: the state 'A' is declared twice in this layer"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "rootSpeedParameter": "x"}]}]})",
         "states[0].rootSpeedParameter: no parameter named 'x'"},
        {(a + R"(], "defaultState": "B"}]})"), "layers[0].defaultState: no state named 'B'"},
        {(a + R"(], "weight": 2}]})"), "layers[0].weight: must be from 0 to 1"},
        {(a + R"(], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})"),
         "transitions[0].to: no state named 'B' in this layer"},
        {(a + R"(], "transitions": [{"from": "Anywhere", "to": "A", "exitTime": 1}]}]})"),
         "transitions[0].from: no state named 'Anywhere'"},
        {(a + R"(], "transitions": [{"from": "A", "to": "A"}]}]})"),
         "transitions[0]: a transition needs at least one condition or an exit time"},
        {(a + R"(], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "q", "mode": "If"}]}]}]})")
         ,
         "conditions[0].parameter: no parameter named 'q'"},
        {R"({"parameters": [{"name": "f", "type": "Float"}], "layers": [{"name": "L", "states": [{"name": "A",
            "length": 1, "clip": "C", "blend": {"parameter": "f", "clips": [{"clip": "C", "threshold": 0},
            {"clip": "D", "threshold": 1}]}}]}]})",
         "states[0].blend: a state plays a clip or a blend, not both"},
        {R"({"parameters": [{"name": "f", "type": "Float"}], "layers": [{"name": "L", "states": [{"name": "A",
            "length": 1, "blend": {"parameter": "f", "clips": [{"clip": "C", "threshold": 1},
            {"clip": "D", "threshold": 0}]}}]}]})",
         "blend.clips[1].threshold: thresholds must increase"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "blend": {"parameter": "g",
            "clips": [{"clip": "C", "threshold": 0}, {"clip": "D", "threshold": 1}]}}]}]})",
         "blend.parameter: no parameter named 'g'"},
        {R"({"layers": [{"name": "L", "mask": ["Spine", 3]}]})", "layers[0].mask[1]: expected a bone name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        AnimatorGraphLoadResult result = Parse(c.json.c_str());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.graph, nullptr);
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find("animators/Case.json: "), std::string::npos);
    }
}

TEST_F(AnimatorGraphLoaderTest, ConditionsMustFitTheirParameterType) {
    struct Case {
        const char* type;
        const char* condition;
        const char* expected;  // null: valid
    };
    // Each pairing of type and mode is tried on one parameter p. If is refused for a float,
    // ordering for a bool and equality for a float, while an int compared for equality needs a
    // whole threshold: 1.5 fails and 2 passes. A trigger accepts IfNot.
    const Case cases[] = {
        {"Float", R"({"parameter": "p", "mode": "If"})", "If cannot test the float parameter 'p'"},
        {"Bool", R"({"parameter": "p", "mode": "Greater", "threshold": 1})", "Greater cannot test the bool"},
        {"Float", R"({"parameter": "p", "mode": "Equals", "threshold": 1})", "Equals cannot test the float"},
        {"Float", R"({"parameter": "p", "mode": "Less"})", "threshold: a number is required for Less"},
        {"Int", R"({"parameter": "p", "mode": "Equals", "threshold": 1.5})", "an integer is required"},
        {"Int", R"({"parameter": "p", "mode": "Between", "threshold": 1})", "'Between' is not If, IfNot"},
        {"Trigger", R"({"parameter": "p", "mode": "IfNot"})", nullptr},
        {"Int", R"({"parameter": "p", "mode": "NotEqual", "threshold": 2})", nullptr},
        {"Float", R"({"parameter": "p", "mode": "Greater", "threshold": 0.1})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        // Builds a graph with one state and a transition back to itself, so the parameter type and
        // the condition are the only parts that change between cases.
        std::string json = std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type +
                           R"("}], "layers": [{"name": "L", "states": [{"name": "A", "length": 1}], )" +
                           R"("transitions": [{"from": "A", "to": "A", "conditions": [)" + c.condition + "]}]}]}";
        AnimatorGraphLoadResult result = Parse(json.c_str());
        // A null expectation marks a valid pairing. The loop moves on here because the text
        // searches below need an expected message.
        if (!c.expected) {
            EXPECT_TRUE(result.ok()) << result.ErrorText();
            continue;
        }
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find("layers[0].transitions[0].conditions[0]"), std::string::npos);
    }
}

TEST_F(AnimatorGraphLoaderTest, NamesThatLeaveTheAnimatorsFolderAreRefused) {
    // The name becomes part of a file path, so separators, parent steps and the empty name are
    // refused as names, even where such a file might exist.
    for (const char* name : {"../scenes/Alpha", "sub/Graph", "..", ""}) {
        SCOPED_TRACE(name);
        AnimatorGraphLoadResult result = AnimatorGraphLoader::Load(*world, name);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.ErrorText().find("is not an animator graph name"), std::string::npos);
    }
    // A well-formed name passes that check and fails later, with a message that gives the file
    // looked for.
    AnimatorGraphLoadResult missing = AnimatorGraphLoader::Load(*world, "Nothing");
    EXPECT_NE(missing.ErrorText().find("Nothing.json"), std::string::npos) << missing.ErrorText();
}

}  // namespace

namespace {

TEST(AnimatorGraphContentTest, EveryGraphOfTheGameLoads) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    int graphs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameContentDir() / "animators")) {
        // Other files in the folder are skipped. Load is given the name without its extension.
        if (entry.path().extension() != ".json") continue;
        ++graphs;
        AnimatorGraphLoadResult result = AnimatorGraphLoader::Load(*world, entry.path().stem().string());
        EXPECT_TRUE(result.ok()) << result.ErrorText();
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(graphs, 1);
}

// The people's graphs (those with a "Grounded" state) name a clip or a blend
// for every state but the deliberately empty ones, and every clip loads.
TEST(AnimatorGraphContentTest, EveryStateOfThePeoplesGraphsPlaysClipsThatLoad) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    AnimationSystem& animation = world->System<AnimationSystem>();
    int people = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameContentDir() / "animators")) {
        if (entry.path().extension() != ".json") continue;
        std::shared_ptr<const AnimatorGraph> graph = animation.Graph(entry.path().stem().string());
        ASSERT_TRUE(graph) << entry.path();
        if (graph->FindState(0, "Grounded") < 0) continue;
        ++people;
        for (const AnimatorLayerDef& layer : graph->layers)
            for (const AnimatorStateDef& state : layer.states) {
                SCOPED_TRACE(graph->name + " / " + layer.name + " / " + state.name);
                if (state.name == "Empty") continue;
                EXPECT_TRUE(!state.clip.empty() || !state.blend.empty());
                if (!state.clip.empty()) {
                    EXPECT_TRUE(animation.Clip(state.clip));
                }
                for (const AnimatorBlendClip& b : state.blend) EXPECT_TRUE(animation.Clip(b.clip)) << b.clip;
            }
    }
    EXPECT_GE(people, 2);
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameContentDir() / "animations"))
        EXPECT_TRUE(animation.Clip(entry.path().stem().string())) << entry.path();
}

}  // namespace
