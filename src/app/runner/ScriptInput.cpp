#include "app/runner/ScriptInput.h"

#include <cctype>

namespace app {

bool ScriptInput::IsKeyName(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return true;
    static const char* names[] = {"Space", "Escape", "Return", "Tab", "Backspace", "Up", "Down", "Left", "Right",
                                  "LeftShift", "RightShift", "LeftControl", "RightControl", "F1"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool ScriptInput::Apply(engine::World&, const nlohmann::json&, const std::string& kind, std::string& problem) {
    problem = "input step '" + kind + "' needs the touch-input system, which this build lacks";
    return false;
}

}  // namespace app
