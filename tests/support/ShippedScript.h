#pragma once
// Plays a script of content/scripts headless in a scene of the game, as
// `city --headless --scene SCENE --script content/scripts/NAME.json` does,
// and keeps what it printed: one probe a line, as JSON.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"
#include "support/TestWorld.h"

namespace testing_support {

struct ShippedScriptRun {
    int code = 0;                        // the run's exit code
    std::string errors;                  // what it wrote as errors
    std::vector<nlohmann::json> probes;  // in the order printed
};

inline ShippedScriptRun RunShippedScript(const std::string& scene, const std::string& script, float seconds) {
    std::ostringstream out, errors;
    app::CommandLine options;
    options.headless = true;
    options.contentDir = GameContentDir().string();
    options.scene = scene;
    options.script = (GameContentDir() / "scripts" / (script + ".json")).string();
    ShippedScriptRun run;
    {
        app::GameSession session(out, errors);
        run.code = session.Start(options);
        if (run.code == 0) run.code = session.RunHeadless(seconds);
    }
    run.errors = errors.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) run.probes.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace testing_support
