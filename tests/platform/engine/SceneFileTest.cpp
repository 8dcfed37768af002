#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "EngineTestTypes.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegisteredCall.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace enginetest;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The journal outlives a single test, and the checks on its first entry and on its
        // emptiness hold only if it starts out empty.
        Journal().clear();
        world = testing_support::MakeWorld();
    }
    // Gives null both when no such object is found and when it has no Recorder, so a test should
    // assert on the result before using it.
    Recorder* RecorderOn(const char* name) {
        GameObject* o = world->Find(name);
        return o ? o->GetComponent<Recorder>() : nullptr;
    }
    std::unique_ptr<World> world;
};

TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndTemplates) {
    Scene* scene = world->Scenes().LoadSceneNow("Alpha");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->buildIndex, 0);
    Recorder* hub = RecorderOn("Hub");
    Recorder* spoke = RecorderOn("Spoke");
    ASSERT_TRUE(hub && spoke);
    EXPECT_EQ(hub->counter, 1);
    // buddy refers to a GameObject and peer to a component, so the file format has to resolve both
    // kinds of reference.
    EXPECT_EQ(hub->buddy.Get(), &spoke->gameObject());
    EXPECT_EQ(hub->peer.Get(), spoke);
    ASSERT_EQ(hub->points.size(), 2u);
    // The slash makes a path: Arm is looked up as a child of Hub.
    EXPECT_EQ(hub->points[1].Get(), &world->Find("Hub/Arm")->transform());
    EXPECT_EQ(spoke->gameObject().tag, "Enemy");
    EXPECT_EQ(spoke->gameObject().layer(), 8);
    EXPECT_NEAR(spoke->transform().forward().x, 1.0f, 1e-5f);

    Recorder* crate = RecorderOn("Crate A");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->label, "crate") << "template value kept";
    // The template alone gives counter 2, as TemplateInstantiationAtAPose shows. The placement
    // replaces that one field with 7 and leaves the label as the template set it.
    EXPECT_EQ(crate->counter, 7) << "placement overrides the template";
    EXPECT_EQ(crate->buddy.Get(), world->Find("Crate A/Lid")) << "template-internal reference";
    EXPECT_FLOAT_EQ(crate->transform().position().x, 5.0f);

    // Fields were set before any Awake ran.
    EXPECT_EQ(Journal().front(), "hub.Awake");
    // Fire runs the event entries wired up in the scene file, and their effect shows on the other
    // object: spoke ends with counter 5 and a new label.
    hub->Fire();
    EXPECT_EQ(spoke->counter, 5);
    EXPECT_EQ(spoke->label, "fired");
}

// One broken document; what labels the case in a failure, and expected need only occur somewhere
// in the error text.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* expected;  // fragment of the error
};

TEST_F(SceneFileTest, BrokenFilesAreReportedWithThePlaceAndBuildNothing) {
    const BrokenCase cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "objects[0].components[0]: unknown component type 'Nope'"},
        {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"nope":1}}]}]})",
         "objects[0].components[0].fields.nope: Recorder has no field 'nope'"},
        {"wrong kind", R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"counter":"x"}}]}]})",
         "fields.counter: expected an integer"},
        {"dangling reference", R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"buddy":"ghost"}}]}]})",
         "fields.buddy: no object with id or path 'ghost'"},
        {"unknown operation",
         R"({"objects":[{"name":"A","id":"a","components":[{"type":"Recorder","fields":{"onFire":[{"target":"a","component":"Recorder","operation":"Explode"}]}}]}]})",
         "onFire[0]: Recorder has no operation 'Explode' taking no argument"},
        {"wrong argument kind",
         R"({"objects":[{"name":"A","id":"a","components":[{"type":"Recorder","fields":{"onFire":[{"target":"a","component":"Recorder","operation":"Add","string":"5"}]}}]}]})",
         "has no operation 'Add' taking a string"},
        {"component missing on target",
         R"({"objects":[{"name":"A","id":"a","components":[{"type":"Recorder","fields":{"onFire":[{"target":"b","component":"Recorder","operation":"Bump"}]}}]},{"name":"B","id":"b"}]})",
         "target 'b' has no Recorder"},
        {"bad layer", R"({"objects":[{"name":"A","layer":40}]})", "objects[0]: \"layer\" must be an integer from 0 to 31"},
        {"missing template", R"({"objects":[{"template":"Nothing"}]})", "no template named 'Nothing'"},
        {"duplicate id", R"({"objects":[{"name":"A","id":"x"},{"name":"B","id":"x"}]})", "the id 'x' is used twice"},
        {"path naming two copies",
         R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"buddy":"Crate/Lid"}}]},{"name":"Crate","children":[{"name":"Lid"}]},{"name":"Crate","children":[{"name":"Lid"}]}]})",
         "fields.buddy: 'Crate/Lid' names several objects"},
        {"not a scene", R"([1,2,3])", "a scene file is an object with an \"objects\" array"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& scene = world->Scenes().EnsureActiveScene();
        size_t before = scene.Objects().size();
        LoadResult result = SceneLoader::BuildScene(*world, scene, nlohmann::json::parse(c.json), "scenes/Case.json");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find("scenes/Case.json"), std::string::npos);
        EXPECT_EQ(scene.Objects().size(), before) << "a failed load leaves nothing behind";
    }
    EXPECT_TRUE(Journal().empty()) << "no component of a failed load woke up";
}

TEST_F(SceneFileTest, EventEntriesShowAndHideObjects) {
    // "target" uses the id "panel", while Find uses the name "Panel". The component "GameObject"
    // stands for the object itself, whose only operation here is SetActive with a bool.
    auto doc = nlohmann::json::parse(R"({"objects":[
      {"name":"Panel","id":"panel"},
      {"name":"Switch","components":[{"type":"Recorder","fields":{"onFire":[
        {"target":"panel","component":"GameObject","operation":"SetActive","bool":false}]}}]}]})");
    LoadResult ok = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(), doc, "scenes/Switch.json");
    ASSERT_TRUE(ok.ok()) << ok.ErrorText();
    world->Find("Switch")->GetComponent<Recorder>()->Fire();
    // Find passes over inactive objects, so null is the sign that the panel was hidden.
    EXPECT_EQ(world->Find("Panel"), nullptr) << "hidden";
    auto bad = nlohmann::json::parse(R"({"objects":[{"name":"S","id":"s","components":[{"type":"Recorder","fields":{"onFire":[
        {"target":"s","component":"GameObject","operation":"Destroy"}]}}]}]})");
    LoadResult refused = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(), bad, "scenes/Bad.json");
    EXPECT_NE(refused.ErrorText().find("GameObject has only the operation 'SetActive' taking a bool"), std::string::npos);
}

TEST_F(SceneFileTest, MalformedJsonNamesTheLine) {
    auto file = std::filesystem::temp_directory_path() / "city-malformed.json";
    {
        std::ofstream out(file);
        out << "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}\n";
    }
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(file);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.ErrorText().find("line 3"), std::string::npos) << read.ErrorText();
    std::filesystem::remove(file);
}

TEST_F(SceneFileTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    world->Scenes().LoadSceneNow("Alpha");
    GameObject* crate = world->Find("Crate A");
    GameObject* hub = world->Find("Hub");
    Recorder* original = crate->GetComponent<Recorder>();
    // The hub lies outside the crate, so this reference must stay as it is in the copy, while
    // buddy points inside the crate and must be moved. The 42 replaces the loaded 7, to show that
    // current values are copied and not those in the file.
    original->peer = hub->GetComponent<Recorder>();
    original->counter = 42;
    GameObject* copy = world->Instantiate(*crate);
    Recorder* r = copy->GetComponent<Recorder>();
    EXPECT_EQ(copy->name, "Crate A(Clone)");
    EXPECT_EQ(r->counter, 42);
    // The conditional avoids dereferencing a null Lid. The last check requires buddy to be set, so
    // a copy without a Lid cannot pass.
    EXPECT_EQ(r->buddy.Get(), copy->transform().Find("Lid") ? &copy->transform().Find("Lid")->gameObject() : nullptr)
        << "reference inside the copy points into the copy";
    EXPECT_EQ(r->peer.Get(), hub->GetComponent<Recorder>()) << "reference outside stays";
    world->Destroy(crate);
    // Runs a frame so that the destruction has been carried out before the copy is examined.
    world->Step();
    EXPECT_NE(r->buddy.Get(), nullptr) << "the copy does not depend on the original";
}

TEST_F(SceneFileTest, TemplateInstantiationAtAPose) {
    GameObject* crate = world->InstantiateTemplate("Crate", {1, 2, 3}, math::Euler(0, 180, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 2.0f);
    // Nothing overrides the field here, so the template's own value shows.
    EXPECT_EQ(crate->GetComponent<Recorder>()->counter, 2);
    LogCapture log;
    // A name with ".." gets the same answer as an unknown one: null and a log line. Two calls
    // therefore give at least two lines.
    EXPECT_EQ(world->InstantiateTemplate("../etc/passwd"), nullptr);
    EXPECT_EQ(world->InstantiateTemplate("Missing"), nullptr);
    EXPECT_GE(log.Count("Template"), 2);
}

TEST_F(SceneFileTest, TemplateCyclesAreRefusedNamingTheChain) {
    auto dir = std::filesystem::temp_directory_path() / ("city-cycles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    auto write = [&](const char* name, const char* json) { std::ofstream(dir / "templates" / name) << json; };
    write("Loop.json", R"({"name":"Loop","children":[{"template":"Loop"}]})");
    write("Ping.json", R"({"name":"Ping","children":[{"name":"Arm","children":[{"template":"Pong"}]}]})");
    write("Pong.json", R"({"name":"Pong","children":[{"template":"Ping"}]})");
    world = testing_support::MakeWorld(dir);
    struct Case {
        const char* placed;
        const char* chain;
    };
    for (const Case& c : {Case{"Loop", "'Loop' -> 'Loop'"}, Case{"Ping", "'Ping' -> 'Pong' -> 'Ping'"}}) {
        SCOPED_TRACE(c.placed);
        Scene& scene = world->Scenes().EnsureActiveScene();
        nlohmann::json doc = {{"objects", {{{"template", c.placed}}}}};
        LoadResult result = SceneLoader::BuildScene(*world, scene, doc, "scenes/Cycle.json");
        EXPECT_NE(result.ErrorText().find("template cycle: " + std::string(c.chain)), std::string::npos)
            << result.ErrorText();
        EXPECT_TRUE(scene.Objects().empty()) << "nothing is built";
        LoadResult direct = SceneLoader::BuildTemplate(*world, c.placed, nullptr);
        EXPECT_FALSE(direct.ok());
        EXPECT_TRUE(scene.Objects().empty());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SceneFileTest, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack) {
    auto nested = [](int levels) {
        nlohmann::json root = {{"name", "L0"}};
        nlohmann::json* at = &root;
        for (int i = 1; i < levels; ++i) {
            (*at)["children"] = nlohmann::json::array({{{"name", "L" + std::to_string(i)}}});
            at = &(*at)["children"][0];
        }
        return nlohmann::json{{"objects", nlohmann::json::array({std::move(root)})}};
    };
    Scene& scene = world->Scenes().EnsureActiveScene();
    LoadResult fits = SceneLoader::BuildScene(*world, scene, nested(SceneLoader::kMaxDepth), "scenes/Deep.json");
    EXPECT_TRUE(fits.ok()) << fits.ErrorText().substr(0, 300);
    size_t built = scene.Objects().size();
    EXPECT_EQ(built, static_cast<size_t>(SceneLoader::kMaxDepth));
    for (int levels : {SceneLoader::kMaxDepth + 1, 50000}) {
        LoadResult refused = SceneLoader::BuildScene(*world, scene, nested(levels), "scenes/Deeper.json");
        std::string text = refused.ErrorText();
        EXPECT_NE(text.find("scenes/Deeper.json: objects[0].children[0]"), std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find("objects nest deeper than 256 levels"), std::string::npos) << text.substr(0, 300);
        EXPECT_EQ(scene.Objects().size(), built) << "nothing of the refused file is built";
    }
}

// Copies of one template share every path: a reference read by name must come
// from the field itself, never from finding that path again.
TEST_F(SceneFileTest, ReferencesReadByNameStayWithTheirOwnCopyOfATemplate) {
    GameObject* first = world->InstantiateTemplate("Crate");
    GameObject* second = world->InstantiateTemplate("Crate");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Path(), second->Path());
    Recorder* recorder = second->GetComponent<Recorder>();
    recorder->peer = first->GetComponent<Recorder>();
    EXPECT_EQ(RegisteredCall::ReadObject(*recorder, "buddy"), &second->transform().Find("Lid")->gameObject());
    EXPECT_EQ(RegisteredCall::ReadObject(*recorder, "peer"), first) << "a component reference gives its object";
    EXPECT_EQ(RegisteredCall::ReadObject(*recorder, "label"), nullptr) << "not a reference";
}
