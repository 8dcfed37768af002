#include "app/runner/ScriptInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchLookArea.h"
#include "platform/ui/UISystem.h"

namespace app {
namespace {

// A button or axis the game knows: mapped in the input settings, or fed by
// an on-screen control of a loaded scene (shown or not).
bool IsControlName(engine::World& world, const std::string& name, bool axis) {
    const char* const buttonKeys[] = {"keys", "mouse", "gamepad"};
    const char* const axisKeys[] = {"positive", "negative", "mouse", "gamepad"};
    const std::string base = (axis ? "input.axes." : "input.buttons.") + name + ".";
    if (axis) {
        for (const char* k : axisKeys)
            if (world.settings.Has(base + k)) return true;
        for (auto* stick : world.FindObjectsOfType<engine::TouchJoystick>(true))
            if (stick->horizontalAxisName == name || stick->verticalAxisName == name) return true;
        for (auto* look : world.FindObjectsOfType<engine::TouchLookArea>(true))
            if (look->horizontalAxisName == name || look->verticalAxisName == name) return true;
        return false;
    }
    for (const char* k : buttonKeys)
        if (world.settings.Has(base + k)) return true;
    for (auto* button : world.FindObjectsOfType<engine::TouchButton>(true))
        if (button->buttonName == name) return true;
    return false;
}

}  // namespace

bool ScriptInput::Drag(engine::World& world, const nlohmann::json& step, std::string& problem) {
    const std::string target = step["drag"].get<std::string>();
    engine::GameObject* object = world.Find(target);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        problem = "no shown widget '" + target + "' to drag";
        return false;
    }
    // A finger down at the widget's centre, moved by "by" screen pixels (x right,
    // y down) in a few moves, and lifted: the pointer path a player's finger takes.
    const engine::UIRect r = rect->GetScreenRect();
    const engine::Vector2 from = (r.min + r.max) * 0.5f;
    const engine::Vector2 by(step["by"][0].get<float>(), step["by"][1].get<float>());
    engine::ScriptedInput& script = world.System<engine::TouchInput>().Script();
    script.PointerDown(from);
    constexpr int Moves = 4;
    for (int i = 1; i <= Moves; ++i) script.PointerMove(from + by * (static_cast<float>(i) / Moves));
    script.PointerUp(from + by);
    return true;
}

bool ScriptInput::IsKeyName(const std::string& name) { return engine::KeyCodeFromName(name).has_value(); }

bool ScriptInput::Apply(engine::World& world, const nlohmann::json& step, const std::string& kind, std::string& problem) {
    engine::ScriptedInput& script = world.System<engine::TouchInput>().Script();
    if (kind == "press" || kind == "hold" || kind == "release" || kind == "axis") {
        const std::string name = step[kind].get<std::string>();
        const bool axis = kind == "axis";
        if (!IsControlName(world, name, axis)) {
            problem = std::string("unknown ") + (axis ? "axis" : "button") + " '" + name +
                      "' (not in the input settings nor on an on-screen control)";
            return false;
        }
    }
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
    } else if (kind == "holdKey") {
        script.HoldKey(*engine::KeyCodeFromName(step["holdKey"].get<std::string>()));
    } else if (kind == "releaseKey") {
        script.ReleaseKey(*engine::KeyCodeFromName(step["releaseKey"].get<std::string>()));
    } else if (kind == "drag") {
        return Drag(world, step, problem);
    } else {
        std::string target = step["click"].get<std::string>();
        engine::GameObject* object = nullptr;
        for (engine::GameObject* o : world.AllObjects()) {
            bool match = target.find('/') != std::string::npos ? o->Path() == target : o->name == target;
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
