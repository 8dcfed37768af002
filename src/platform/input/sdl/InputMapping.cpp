#include "platform/input/sdl/InputMapping.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace render {

namespace {

const char* const ButtonNames[] = {"Dash",       "Zoom",      "Aim",       "Hold Aim", "Throw",
                                   "Jump",       "Fight",     "Reload",    "Next Weapon", "Previous Weapon",
                                   "Accelerate", "Reverse",   "Handbrake", "Horn",     "VehicleView",
                                   "Map"};
const char* const HeldAxisNames[] = {"Joystick Move X", "Joystick Move Y"};
const char* const DeltaAxisNames[] = {"Mouse X", "Mouse Y"};
// Keys a gamepad may press: the game's own (crouch, vehicle, reload) and the
// ones that move and use the menus' focus.
const engine::KeyCode GamepadKeys[] = {engine::KeyCode::C,         engine::KeyCode::F,         engine::KeyCode::R,
                                       engine::KeyCode::UpArrow,   engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow,
                                       engine::KeyCode::RightArrow, engine::KeyCode::Return,   engine::KeyCode::Escape,
                                       engine::KeyCode::Backspace};

// Cuts at commas, trims spaces and tabs, and drops blank items: " Space, ,E" gives "Space" and
// "E". Spaces inside an item stay. Empty text gives an empty list, so an empty setting causes no
// warning.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    auto flush = [&] {
        size_t b = item.find_first_not_of(" \t"), e = item.find_last_not_of(" \t");
        if (b != std::string::npos) out.push_back(item.substr(b, e - b + 1));
        item.clear();
    };
    for (char c : text) {
        if (c == ',') flush();
        else item += c;
    }
    // The last item has no comma after it and would be lost without this.
    flush();
    return out;
}

void BadName(const std::string& key, const std::string& name, const char* expected) {
    engine::Log::Warning("Settings '" + key + "': \"" + name + "\" is not " + expected + "; left out of the mapping");
}

std::vector<engine::KeyCode> Keys(const engine::Settings& s, const std::string& key) {
    std::vector<engine::KeyCode> out;
    for (const std::string& name : SplitList(s.GetString(key))) {
        if (auto code = engine::KeyCodeFromName(name)) out.push_back(*code);
        else BadName(key, name, "a key name (\"Space\", \"LeftShift\", \"E\", \"UpArrow\"...)");
    }
    return out;
}

int MouseButton(const std::string& name) {
    if (SDL_strcasecmp(name.c_str(), "Left") == 0) return SDL_BUTTON_LEFT;
    if (SDL_strcasecmp(name.c_str(), "Middle") == 0) return SDL_BUTTON_MIDDLE;
    if (SDL_strcasecmp(name.c_str(), "Right") == 0) return SDL_BUTTON_RIGHT;
    if (SDL_strcasecmp(name.c_str(), "WheelUp") == 0) return kWheelUp;
    if (SDL_strcasecmp(name.c_str(), "WheelDown") == 0) return kWheelDown;
    return -1;
}

std::vector<int> MouseButtons(const engine::Settings& s, const std::string& key) {
    std::vector<int> out;
    for (const std::string& name : SplitList(s.GetString(key))) {
        if (int b = MouseButton(name); b > 0) out.push_back(b);
        else BadName(key, name, "a mouse button (Left, Middle, Right, WheelUp, WheelDown)");
    }
    return out;
}

// A leading minus is stored as the sign and removed before the lookup, for buttons as well as
// axes: "-leftx" becomes the leftx axis with sign -1.
std::vector<GamepadControl> Gamepad(const engine::Settings& s, const std::string& key) {
    std::vector<GamepadControl> out;
    for (std::string name : SplitList(s.GetString(key))) {
        GamepadControl control;
        if (!name.empty() && name[0] == '-') {
            control.sign = -1;
            name.erase(0, 1);
        }
        SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) {
            // index is an SDL button or axis number depending on isAxis, and the two ranges
            // overlap: button a and axis leftx are both 0.
            control.index = button;
        } else if (axis != SDL_CONTROLLER_AXIS_INVALID) {
            control.isAxis = true;
            control.index = axis;
        } else {
            BadName(key, name, "a gamepad button or axis (a, b, x, y, leftshoulder, lefttrigger, leftx, righty...)");
            continue;
        }
        out.push_back(control);
    }
    return out;
}

}  // namespace

InputMapping InputMapping::FromSettings(const engine::Settings& s) {
    InputMapping mapping;
    bool any = false;
    for (const char* name : ButtonNames) {
        const std::string base = std::string("input.buttons.") + name + ".";
        ButtonBinding b{name, Keys(s, base + "keys"), MouseButtons(s, base + "mouse"), Gamepad(s, base + "gamepad")};
        any |= !b.keys.empty() || !b.mouseButtons.empty() || !b.gamepad.empty();
        mapping.buttons.push_back(std::move(b));
    }
    auto readAxis = [&](const char* name, bool delta) {
        const std::string base = std::string("input.axes.") + name + ".";
        AxisBinding a;
        a.name = name;
        a.delta = delta;
        a.positive = Keys(s, base + "positive");
        a.negative = Keys(s, base + "negative");
        a.gamepad = Gamepad(s, base + "gamepad");
        std::string mouse = s.GetString(base + "mouse");
        if (!mouse.empty()) {
            if (mouse[0] == '-') {
                a.mouseSign = -1;
                mouse.erase(0, 1);
            }
            if (mouse == "x" || mouse == "X") a.mouseAxis = 0;
            else if (mouse == "y" || mouse == "Y") a.mouseAxis = 1;
            else BadName(base + "mouse", mouse, "a mouse axis (x, y, -x, -y)");
        }
        any |= !a.positive.empty() || !a.negative.empty() || !a.gamepad.empty() || a.mouseAxis >= 0;
        mapping.axes.push_back(std::move(a));
    };
    for (const char* name : HeldAxisNames) readAxis(name, false);
    for (const char* name : DeltaAxisNames) readAxis(name, true);
    for (engine::KeyCode key : GamepadKeys) {
        KeyBinding k{key, Gamepad(s, "input.keys." + engine::KeyCodeName(key) + ".gamepad")};
        any |= !k.gamepad.empty();
        mapping.keys.push_back(std::move(k));
    }
    mapping.mouseSensitivity = s.GetFloat("input.mouseSensitivity", mapping.mouseSensitivity);
    mapping.gamepadLookSpeed = s.GetFloat("input.gamepadLookSpeed", mapping.gamepadLookSpeed);
    float deadZone = s.GetFloat("input.gamepadDeadZone", mapping.gamepadDeadZone);
    if (deadZone >= 0 && deadZone < 1) mapping.gamepadDeadZone = deadZone;
    else engine::Log::Warning("Settings 'input.gamepadDeadZone': " + std::to_string(deadZone) +
                              " is outside [0, 1); kept " + std::to_string(mapping.gamepadDeadZone));
    if (s.Has("input.mouseLook")) {
        std::string look = s.GetString("input.mouseLook");
        std::vector<int> buttons;
        bool bad = false;
        for (const std::string& name : SplitList(look)) {
            if (int b = MouseButton(name); b > 0) buttons.push_back(b);
            else bad = true;
        }
        if (SDL_strcasecmp(look.c_str(), "always") == 0) {
            mapping.mouseLookAlways = true;
            mapping.mouseLookButtons.clear();
        } else if (SDL_strcasecmp(look.c_str(), "never") == 0) {
            mapping.mouseLookButtons.clear();
        } else if (bad || buttons.empty()) {
            BadName("input.mouseLook", look, "always, never or a list of mouse buttons (Left, Middle, Right)");
        } else {
            mapping.mouseLookButtons = std::move(buttons);
        }
    }
    if (!any)
        engine::Log::Warning("Settings have no input mapping (the \"input\" section of settings.json); keyboard keys "
                             "and the mouse pointer still work, named buttons and axes get no device input");
    return mapping;
}

}  // namespace render
