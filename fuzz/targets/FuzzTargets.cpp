#include "FuzzTargets.h"

#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "app/runner/ScriptRunner.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/TypeRegistry.h"
#include "registration/GameRegistry.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Game seconds a built scene or script runs: long enough for starts, first
// sequences and a few physics steps, short enough for thousands of inputs.
constexpr int kFrames = 20;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Scene(const uint8_t* data, size_t size) {
    WriteContentFile("scenes/Fuzz.json", data, size);
    auto world = MakeWorld();
    if (world->Scenes().LoadSceneNow("Fuzz")) world->RunFrames(kFrames);
}

void Template(const uint8_t* data, size_t size) {
    WriteContentFile("templates/Fuzz.json", data, size);
    auto world = MakeWorld();
    engine::Scene& scene = world->Scenes().EnsureActiveScene();
    engine::LoadResult alone = engine::SceneLoader::BuildTemplate(*world, "Fuzz", nullptr);
    // Placed with overrides and children, as scene files place templates.
    nlohmann::json placed = {{"objects",
                              {{{"template", "Fuzz"},
                                {"name", "Placed"},
                                {"transform", {{"position", {1, 2, 3}}}},
                                {"children", {{{"template", "Fuzz"}}}}}}}};
    engine::LoadResult result = engine::SceneLoader::BuildScene(*world, scene, placed, "scenes/Placing.json");
    if (alone.ok() || result.ok()) world->RunFrames(kFrames);
}

void Profile(const uint8_t* data, size_t size) {
    const fs::path dir = ScratchDir() / "profile";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << input;

    engine::PreferenceStore store;
    if (!store.Open(file)) {
        // Refused: the very bytes are kept aside, and a fresh file follows.
        const fs::path aside = dir / "prefs.json.corrupt-1";
        if (!fs::exists(aside)) Fail("a refused profile was not kept aside");
        if (Bytes(aside) != input) Fail("the profile kept aside differs from the refused file");
        if (fs::exists(file)) Fail("a refused profile is still in place");
        return;
    }
    // Accepted: written back, it reads back to the same file.
    store.SetInt("fuzz.mark", 1);
    store.DeleteKey("fuzz.mark");
    if (!store.Flush()) Fail("an accepted profile could not be written back");
    const std::string written = Bytes(file);
    engine::PreferenceStore again;
    if (!again.Open(file)) Fail("a profile the game wrote is refused on reading");
    again.SetInt("fuzz.mark", 1);
    again.DeleteKey("fuzz.mark");
    if (!again.Flush()) Fail("a profile read back could not be written");
    if (Bytes(file) != written) Fail("write, read and write again changed the profile");
}

void Settings(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    WriteContentFile("fuzz-settings.json", data, size);
    engine::Settings settings;
    settings.LoadFile(ContentDir() / "fuzz-settings.json");
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        if (!settings.ApplyOverride(line)) continue;
        const std::string key = line.substr(0, line.find('='));
        (void)settings.GetString(key);
        (void)settings.GetInt(key);
        (void)settings.GetFloat(key);
        (void)settings.GetBool(key);
    }
    for (const char* key : {"ads.sdkKey", "ads.fill", "ads.latencySeconds", "device.screenDensity", "network.reachable",
                            "input.mouseSensitivity", "input.buttons.Jump.keys"}) {
        (void)settings.GetString(key);
        (void)settings.GetInt(key);
        (void)settings.GetFloat(key);
        (void)settings.GetBool(key);
    }
}

void Script(const uint8_t* data, size_t size) {
    WriteContentFile("fuzz-script.json", data, size);
    app::ScriptRunner runner;
    std::string problem;
    if (!runner.LoadFile(ContentDir() / "fuzz-script.json", problem)) return;
    auto world = MakeWorld();
    if (!world->Scenes().LoadSceneNow("Sandbox")) Fail("the script target's scene does not load");
    std::ostringstream out;
    for (int i = 0; i < kFrames * 3; ++i) {
        if (!runner.RunDue(*world, out)) return;
        world->Step();
    }
}

void AnimatorGraph(const uint8_t* data, size_t size) {
    WriteContentFile("animators/Fuzz.json", data, size);
    auto world = MakeWorld();
    engine::GameObject* object = world->CreateGameObject("Animated");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController("Fuzz");
    // Drive whatever parameters the graph declares, then let it run.
    if (const engine::AnimatorGraph* graph = animator->Graph()) {
        float value = 0;
        for (const auto& p : graph->parameters) {
            animator->SetFloat(p.name, value += 0.7f);
            animator->SetBool(p.name, true);
            animator->SetInteger(p.name, 2);
            animator->SetTrigger(p.name);
        }
    }
    world->RunFrames(kFrames);
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"scene", Scene},       {"template", Template}, {"profile", Profile},
        {"settings", Settings}, {"script", Script},     {"animator", AnimatorGraph},
    };
    return targets;
}

const Target* FindTarget(std::string_view name) {
    for (const Target& t : Targets())
        if (t.name == name) return &t;
    return nullptr;
}

void Setup() {
    engine::Log::SetEchoToStderr(false);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    (void)ContentDir();
}

}  // namespace fuzz
