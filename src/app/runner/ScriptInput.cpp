/*
 * Turns one input step into a call on the world's scripted touch input, or into a UI click on an
 * object found by name or path. ScriptRunner checks field types and key names when it loads the
 * script, so Apply reads them without testing again. Only a click can fail here, and `problem`
 * then says why.
 */
#include "app/runner/ScriptInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UISystem.h"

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
        // The dereference relies on the loader having passed this name through IsKeyName; an
        // unknown name would give an empty optional.
        script.PressKey(*engine::KeyCodeFromName(step["key"].get<std::string>()));
    } else if (kind == "holdKey") {
        script.HoldKey(*engine::KeyCodeFromName(step["holdKey"].get<std::string>()));
    } else if (kind == "releaseKey") {
        script.ReleaseKey(*engine::KeyCodeFromName(step["releaseKey"].get<std::string>()));
    } else {
        // Any kind not named above lands here, so a new input kind needs its own branch before
        // this one.
        std::string target = step["click"].get<std::string>();
        engine::GameObject* object = nullptr;
        for (engine::GameObject* o : world.AllObjects()) {
            bool match = target.find('/') != std::string::npos ? o->Path() == target : o->name == target;
            // An active match replaces an earlier one, so the last active match is clicked; with
            // none active, the first match stays.
            if (match && (!object || o->activeInHierarchy())) object = o;
        }
        if (!object) {
            problem = "no object '" + target + "' to click";
            return false;
        }
        // A real press and release at the widget's centre: hidden, covered or
        // non-interactable buttons refuse, as they would a finger.
        if (!world.System<engine::UISystem>().Click(*object)) {
            problem = "'" + target + "' cannot be clicked now (see the log)";
            return false;
        }
    }
    return true;
}

}  // namespace app
