#include "app/runner/GameSession.h"

#include <filesystem>
#include <ostream>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"

namespace app {

GameSession::GameSession(std::ostream& o, std::ostream& e) : out(o), err(e) {}
GameSession::~GameSession() = default;

namespace {

// The text of a refused --set, without its value: a malformed override may
// be a secret typed with the wrong separator.
std::string WithoutValue(const std::string& setting) {
    size_t equals = setting.find('=');
    if (equals == std::string::npos) return "(expected key=value; the argument is not shown)";
    std::string key = setting.substr(0, equals);
    return "for the key " + engine::Settings::Shown(key, key) + " (expected a dotted key=value; the value is not shown)";
}

}  // namespace

int GameSession::Start(const CommandLine& options, bool windowed) {
    engine::WorldOptions worldOptions;
    if (!options.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(options.contentDir, ec)) {
            err << "city: the content folder '" << options.contentDir << "' does not exist\n";
            return 2;
        }
        if (!std::filesystem::is_directory(options.contentDir, ec)) {
            err << "city: --content '" << options.contentDir << "' is not a folder\n";
            return 2;
        }
        worldOptions.contentDir = options.contentDir;
    }
    if (options.seed) worldOptions.seed = *options.seed;
    if (!options.script.empty()) {
        std::string problem;
        if (!script.LoadFile(options.script, problem)) {
            err << "city: bad script: " << problem << "\n";
            return 2;
        }
        hasScript = true;
    }
    world = std::make_unique<engine::World>(worldOptions);
    // Before the first scene wakes: a resolution scaler there reads the device size.
    if (windowed) engine::Screen::SetWindowSize(options.width, options.height);
    for (const auto& setting : options.settings) {
        if (!world->settings.ApplyOverride(setting)) {
            err << "city: bad --set " << WithoutValue(setting) << "\n";
            return 2;
        }
    }
    std::string scene = options.scene;
    if (scene.empty()) scene = world->Scenes().NameOfBuildIndex(0);
    if (scene.empty()) {
        err << "city: no --scene given and the build list (content/build.json) is empty\n";
        return 3;
    }
    if (!world->Scenes().LoadSceneNow(scene)) {
        err << "city: the scene '" << scene << "' could not be loaded (see the log above)\n";
        return 3;
    }
    if (!ContentSound()) return failure;
    return 0;
}

bool GameSession::ContentSound() {
    const auto* animation = world->FindSystem<engine::AnimationSystem>();
    if (!animation || animation->BrokenGraphs().empty()) return true;
    err << "city: the animator graph '" << animation->BrokenGraphs().front() << "' is broken (see the log above)\n";
    failure = 3;
    return false;
}

bool GameSession::BeforeFrame() {
    if (engine::Application::QuitRequested()) return false;
    if (failure || !ContentSound()) return false;
    if (!hasScript) return true;
    if (!script.RunDue(*world, out)) {
        err << "city: " << script.Error() << "\n";
        failure = 3;
        return false;
    }
    out.flush();
    return true;
}

// The 1e-4 absorbs rounding in the clock: in a 10 s run, a time of 9.99995 counts as the end
// instead of costing one more step.
int GameSession::RunHeadless(float seconds) {
    // Steps are due at the start of a frame; the last ones run at the end time.
    while (world->clock.unscaledTimeExact + 1e-4 < seconds && !engine::Application::QuitRequested()) {
        if (!BeforeFrame()) return failure;
        world->Step();
    }
    // The result can be dropped, because a failing step sets failure and Finish returns it.
    BeforeFrame();
    return Finish();
}

int GameSession::Finish() {
    if (failure) return failure;
    // Steps left over are reported, but the exit code stays 0.
    if (hasScript && !script.Finished()) {
        err << "city: the run ended before every script step was due\n";
    }
    return 0;
}

}  // namespace app
