#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/runner/GameSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessFlags.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts up on a timer and on calls, so probes have something to see.
class Ticker : public Component {
public:
    int ticks = 0;
    float rate = 1;
    std::string note;
    void Start() override { StartSequence("Tick", Tick()); }
    Sequence Tick() {
        while (true) {
            co_await GameSeconds(0.25f);
            ticks += static_cast<int>(rate);
            if (world().random.Range(0, 10) > 4) ++ticks;
        }
    }
    void Add(int n) { ticks += n; }
    int jumps = 0;
    int heldFrames = 0;
    float steer = 0;
    void Update() override {
        auto& input = TouchInput::Current();
        if (input.GetButtonDown("Jump")) ++jumps;
        if (input.GetKeyDown(KeyCode::C)) jumps += 10;
        if (input.GetKey(KeyCode::F)) ++heldFrames;
        steer = input.GetAxis("Joystick Move X");
    }
};

// Lives outside any world, so a value set by one session is still there for the next one unless it
// is reset.
bool tickerFlag = false;

void RegisterTicker() {
    auto& registry = TypeRegistry::Global();
    if (registry.Find("Ticker")) return;
    registry.Register<Ticker>("Ticker")
        .Field("ticks", &Ticker::ticks)
        .Field("rate", &Ticker::rate)
        .Field("note", &Ticker::note)
        .Field("jumps", &Ticker::jumps)
        .Field("heldFrames", &Ticker::heldFrames)
        .Field("steer", &Ticker::steer)
        .Operation("Add", &Ticker::Add);
    SceneManager::RegisterBuilder("TickerScene", [](World& world, Scene& scene) {
        world.CreateGameObject("Clock", &scene)->AddComponent<Ticker>();
        // The controls a script may press: an on-screen button and stick.
        GameObject* controls = world.CreateGameObject("Controls", &scene);
        controls->AddComponent<TouchButton>()->buttonName = "Jump";
        controls->AddComponent<TouchJoystick>();
    });
    ProcessFlags::Register("Test.tickerFlag", [] { return tickerFlag; }, [](bool v) { tickerFlag = v; });
}

// The process id keeps names apart between test processes running at once, and the counter between
// calls in one process. The temporary stream closes at the end of its statement, so the text is on
// disk before the path is returned. Deleting the file is left to the caller.
std::filesystem::path WriteScript(const std::string& text) {
    static int n = 0;
    auto file = std::filesystem::temp_directory_path() / ("city-script-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(n++) + ".json");
    std::ofstream(file) << text;
    return file;
}

struct RunOutput {
    int code;
    std::string out;
    std::string err;
};

RunOutput RunCity(const std::string& script, float seconds, const std::string& scene = "TickerScene",
                  const std::function<void(app::CommandLine&)>& adjust = {}) {
    std::ostringstream out, err;
    app::CommandLine options;
    options.headless = true;
    options.scene = scene;
    options.contentDir = testing_support::TestContentDir().string();
    options.script = WriteScript(script).string();
    options.settings = {"network.reachable=false"};
    if (adjust) adjust(options);
    int code = 0;
    {
        app::GameSession session(out, err);
        code = session.Start(options);
        if (code == 0) code = session.RunHeadless(seconds);
    }
    std::filesystem::remove(options.script);
    return {code, out.str(), err.str()};
}

// Ten steps, six of them probes. The time scale drops to almost zero at 1.0 s, yet the probes at
// 1.5 and 2.0 are still expected, so step times must not follow scaled game time.
const char* kScript = R"([
  {"at": 0.5, "probe": "field", "target": "Clock", "component": "Ticker", "field": "ticks"},
  {"at": 0.6, "call": "Add", "target": "Clock", "component": "Ticker", "int": 100},
  {"at": 0.6, "set": "note", "target": "Clock", "component": "Ticker", "value": "hello"},
  {"at": 0.7, "setFlag": "Test.tickerFlag", "value": true},
  {"at": 1.0, "probe": "field", "target": "Clock", "component": "Ticker", "field": "ticks"},
  {"at": 1.0, "probe": "field", "target": "Clock", "component": "Ticker", "field": "note"},
  {"at": 1.0, "probe": "flag", "name": "Test.tickerFlag"},
  {"at": 1.0, "timeScale": 0.00001},
  {"at": 1.5, "probe": "timeScale"},
  {"at": 2.0, "probe": "scenes"}
])";

}  // namespace

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTicker();
        tickerFlag = false;
    }
};

TEST_F(ScriptRunnerTest, SameSceneAndScriptPrintTheSameLines) {
    RunOutput first = RunCity(kScript, 2);
    // The first run left the flag true. Both runs have to begin from the same state for their
    // output to be comparable.
    tickerFlag = false;
    RunOutput second = RunCity(kScript, 2);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    std::istringstream lines(first.out);
    std::vector<nlohmann::json> probes;
    for (std::string line; std::getline(lines, line);) probes.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(probes.size(), 6u);
    EXPECT_EQ(probes[0]["t"], 0.5);
    int before = probes[0]["value"].get<int>();
    // A lower bound, because the timer goes on counting between the two probes: with 2 ticks at
    // 0.5 s, any value from 102 up passes.
    EXPECT_GE(probes[1]["value"].get<int>(), before + 100) << "the call reached the component";
    EXPECT_EQ(probes[2]["value"], "hello");
    EXPECT_EQ(probes[3]["value"], true);
    EXPECT_FLOAT_EQ(probes[4]["value"].get<float>(), 0.00001f);
    EXPECT_EQ(probes[5]["value"], nlohmann::json::array({"TickerScene"}));
}

TEST_F(ScriptRunnerTest, BadScriptsAndStepsFailWithAClearMessageAndNonZeroExit) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    } cases[] = {
        {R"({"not": "a list"})", 2, "a script is a JSON list of steps"},
        {R"([{"probe": "scenes"}])", 2, "step 0: needs \"at\""},
        {R"([{"at": 1, "call": "Add", "target": "Clock", "component": "Nope"}])", 2, "unknown component type 'Nope'"},
        {R"([{"at": 1, "probe": "field", "target": "Clock", "component": "Ticker", "field": "nope"}])", 2,
         "no registered field Ticker.nope"},
        {R"([{"at": 1, "probe": "scenes"}, {"at": 0.5, "probe": "scenes"}])", 2, "step 1: \"at\" goes back in time"},
        {R"([{"at": 0.1, "call": "Add", "target": "Ghost", "component": "Ticker", "int": 1}])", 3,
         "step 0 (call at 0.100000 s): no object 'Ghost'"},
        {R"([{"at": 0.1, "call": "Add", "target": "Clock", "component": "Ticker", "string": "x"}])", 3,
         "Ticker.Add takes no string argument"},
        {R"([{"at": 0.1, "set": "ticks", "target": "Clock", "component": "Ticker", "value": "x"}])", 3,
         "expected an integer"},
        {R"([{"at": 0.1, "setFlag": "No.flag", "value": true}])", 3, "no process flag named 'No.flag'"},
        {R"([{"at": 0.1, "call": "Add", "target": "Clock", "component": "Ticker", "int": 10000000000}])", 3,
         "step 0 (call at 0.100000 s): the \"int\" argument: the integer 10000000000 is out of range"},
        {R"([{"at": 0.1, "call": "Add", "target": "Clock", "component": "Ticker", "int": -2147483649}])", 3,
         "the integer -2147483649 is out of range"},
        {R"([{"at": 0.1, "set": "ticks", "target": "Clock", "component": "Ticker", "value": 4294967296}])", 3,
         "the integer 4294967296 is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunOutput r = RunCity(c.script, 0.5f);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ScriptRunnerTest, InputStepsReachComponentsThroughTouchInput) {
    RunOutput r = RunCity(R"([
      {"at": 0.2, "press": "Jump"},
      {"at": 0.3, "key": "C"},
      {"at": 0.3, "axis": "Joystick Move X", "value": -0.5},
      {"at": 0.3, "holdKey": "F"},
      {"at": 0.4, "releaseKey": "F"},
      {"at": 0.5, "probe": "field", "target": "Clock", "component": "Ticker", "field": "jumps"},
      {"at": 0.5, "probe": "field", "target": "Clock", "component": "Ticker", "field": "steer"},
      {"at": 0.5, "probe": "field", "target": "Clock", "component": "Ticker", "field": "heldFrames"}
    ])", 0.6f);
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    // Probes print in script order, so the lines are read in the order jumps, steer, heldFrames.
    std::string jumps, steer;
    std::getline(lines, jumps);
    std::getline(lines, steer);
    EXPECT_EQ(nlohmann::json::parse(jumps)["value"], 11) << "one press, one key press: each seen once";
    EXPECT_FLOAT_EQ(nlohmann::json::parse(steer)["value"].get<float>(), -0.5f);
    std::string held;
    std::getline(lines, held);
    // The count rests on 60 frames a second: 0.1 s x 60 = 6. A different headless frame step
    // changes it.
    EXPECT_EQ(nlohmann::json::parse(held)["value"], 6) << "held from 0.3 s to 0.4 s: six frames";
}

TEST_F(ScriptRunnerTest, UnknownButtonAndAxisNamesAreScriptErrors) {
    const struct {
        const char* step;
        const char* expected;
    } cases[] = {
        {R"({"at": 0.1, "press": "Jmup"})", "step 0 (press at 0.100000 s): unknown button 'Jmup'"},
        {R"({"at": 0.1, "hold": "jump"})", "unknown button 'jump'"},
        {R"({"at": 0.1, "release": "Fly"})", "unknown button 'Fly'"},
        {R"({"at": 0.1, "axis": "Joystick Move Z", "value": 1})", "unknown axis 'Joystick Move Z'"},
        {R"({"at": 0.1, "axis": "Jump", "value": 1})", "unknown axis 'Jump'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        RunOutput r = RunCity(std::string("[") + c.step + "]", 0.3f);
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST_F(ScriptRunnerTest, ClickStepsPressRealButtonsAndRefuseLockedOnes) {
    const char* clickOk = R"([
      {"at": 0.1, "click": "AddButton"},
      {"at": 0.2, "probe": "field", "target": "Clock", "component": "Ticker", "field": "ticks"}
    ])";
    RunOutput r = RunCity(clickOk, 0.3f, "ClickTest");
    ASSERT_EQ(r.code, 0) << r.err;
    // The component's timer first fires after 0.25 s, so at 0.2 s a gain can only come from the
    // click.
    EXPECT_GE(nlohmann::json::parse(r.out)["value"].get<int>(), 1000);
    RunOutput locked = RunCity(R"([{"at": 0.1, "click": "LockedButton"}])", 0.3f, "ClickTest");
    EXPECT_EQ(locked.code, 3);
    EXPECT_NE(locked.err.find("'LockedButton' cannot be clicked now"), std::string::npos) << locked.err;
}

TEST_F(ScriptRunnerTest, BadRunArgumentsSayWhatIsWrong) {
    auto folder = std::filesystem::temp_directory_path() / ("city-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* what;
        std::function<void(app::CommandLine&)> adjust;
        int code;
        std::string expected;
    } cases[] = {
        {"missing content", [](app::CommandLine& o) { o.contentDir = "/nonexistent/city-content"; }, 2,
         "the content folder '/nonexistent/city-content' does not exist"},
        {"content is a file", [](app::CommandLine& o) { o.contentDir = "/etc/hostname"; }, 2, "is not a folder"},
        {"script is a folder", [&](app::CommandLine& o) { o.script = folder.string(); }, 2,
         folder.string() + ": is a folder, not a JSON file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunOutput r = RunCity("[]", 0.1f, "TickerScene", c.adjust);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ScriptRunnerTest, AMalformedOverrideNeverShowsItsValue) {
    LogCapture log;
    for (const char* setting : {"ads sdkKey=hunter2", "adsSdkKeyhunter2", "a b=hunter2", "hunter2"}) {
        SCOPED_TRACE(setting);
        RunOutput r = RunCity("[]", 0.1f, "TickerScene", [&](app::CommandLine& o) { o.settings.push_back(setting); });
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("bad --set"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << r.err;
    }
    EXPECT_EQ(log.Count("hunter2"), 0) << "nor does the log";
}

TEST_F(ScriptRunnerTest, ABrokenAnimatorGraphFailsTheRun) {
    auto dir = std::filesystem::temp_directory_path() / ("city-graph-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animators");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "animators" / "Broken.json") << R"({"parameters": [{"name": 3}], "layers": []})";
    std::ofstream(dir / "scenes" / "Walker.json")
        << R"({"objects": [{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": "Broken"}}]}]})";
    RunOutput r = RunCity("[]", 0.5f, "Walker", [&](app::CommandLine& o) { o.contentDir = dir.string(); });
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("the animator graph 'Broken' is broken"), std::string::npos) << r.err;
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptRunnerTest, MissingSceneIsReported) {
    // The list of steps is empty, so the failure can only come from the scene name.
    RunOutput r = RunCity("[]", 0.1f, "NoSuchScene");
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos);
}
