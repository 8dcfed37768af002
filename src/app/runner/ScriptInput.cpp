#include "app/runner/ScriptInput.h"

#include "platform/engine/World.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchInput.h"

namespace app {

bool ScriptInput::IsKeyName(const std::string& name) { return engine::KeyCodeFromName(name).has_value(); }

bool ScriptInput::Apply(engine::World& world, const nlohmann::json& step, const std::string& kind, std::string& problem) {
    engine::ScriptedInput& script = world.System<engine::TouchInput>().Script();
    if (kind == "press") {
        script.PressButton(step["press"].get<std::string>());
    } else if (kind == "hold") {
        script.HoldButton(step["hold"].get<std::string>());
    } else if (kind == "release") {
        script.ReleaseButton(step["release"].get<std::string>());
    } else if (kind == "axis") {
        script.SetAxis(step["axis"].get<std::string>(), step["value"].get<float>());
    } else if (kind == "key") {
        script.PressKey(*engine::KeyCodeFromName(step["key"].get<std::string>()));
    } else {
        problem = "clicking a UI button needs the UI system, which this build lacks";
        return false;
    }
    return true;
}

}  // namespace app
