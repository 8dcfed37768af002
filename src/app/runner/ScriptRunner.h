#pragma once
// Scripted play: a JSON list of timed steps that drive a running world the
// way a tester would, and probes that print what they see as one JSON line
// each. The format is documented in the README and kept stable.
//
// Steps run in file order once the world's real (unscaled) time reaches their
// "at" seconds, before the frame is stepped, so fed input is sampled by that
// frame. Real time is used so a paused game cannot stall a script.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class ScriptRunner {
public:
    ScriptRunner();

    // Reads and validates a script; the error names the file and the step.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadJson(const nlohmann::json& script, const std::string& name, std::string& error);

    // Runs the steps that are due. False when a step could not run (Error()).
    bool RunDue(engine::World& world, std::ostream& out);
    bool Finished() const { return next >= steps.size(); }
    const std::string& Error() const { return error; }

private:
    struct Step {
        double at = 0;
        std::string kind;
        nlohmann::json json;
        size_t index = 0;
    };
    bool Validate(const nlohmann::json& step, size_t index, Step& out, std::string& problem) const;
    bool Run(const Step& step, engine::World& world, std::ostream& out);
    bool Fail(const Step& step, const std::string& message);
    engine::GameObject* FindObject(engine::World& world, const std::string& nameOrPath) const;
    nlohmann::json ProbeHeader(const Step& step, engine::World& world) const;

    std::string name;
    std::vector<Step> steps;
    size_t next = 0;
    std::string error;
    engine::LogCapture log;
    size_t logReadUpTo = 0;
};

}  // namespace app
