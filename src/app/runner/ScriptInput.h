#pragma once
// The input steps of a script (press, hold, release, axis, key, click, drag), fed
// through the same touch-input and UI paths the devices use.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

class ScriptInput {
public:
    static bool IsKeyName(const std::string& name);
    // False with `problem` set when the step cannot be applied.
    static bool Apply(engine::World& world, const nlohmann::json& step, const std::string& kind, std::string& problem);

private:
    static bool Drag(engine::World& world, const nlohmann::json& step, std::string& problem);
};

}  // namespace app
