/*
 * Builds a world from the command-line options, runs script steps between its frames and turns the
 * outcome into an exit code. Start must succeed first, since it creates the world that BeforeFrame
 * and RunHeadless use. BeforeFrame then comes ahead of each world step, and Finish gives the final
 * code. A script error is kept in failure, which makes later BeforeFrame calls return false.
 */
#include "app/runner/GameSession.h"

#include <ostream>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"

namespace app {

GameSession::GameSession(std::ostream& o, std::ostream& e) : out(o), err(e) {}
GameSession::~GameSession() = default;

int GameSession::Start(const CommandLine& options, bool windowed) {
    engine::WorldOptions worldOptions;
    if (!options.contentDir.empty()) worldOptions.contentDir = options.contentDir;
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
    // Overrides go in before the scene loads, so components that read settings as they wake see
    // the new values.
    for (const auto& setting : options.settings) {
        if (!world->settings.ApplyOverride(setting)) {
            err << "city: bad --set '" << engine::Settings::Shown("", setting) << "' (expected key=value)\n";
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
    return 0;
}

bool GameSession::BeforeFrame() {
    if (engine::Application::QuitRequested()) return false;
    // Without a script the run simply goes on; after a failure this returns false and never runs
    // the script again.
    if (!hasScript || failure) return failure == 0;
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
