#pragma once
// How keyboard, mouse and gamepad drive the named touch buttons and axes the
// game reads, read from the "input" section of content/settings.json (see the
// comments there for the format). The names are the ones gameplay reads:
// buttons "Dash", "Zoom", "Aim" (aim and fire), "Hold Aim" (aim only),
// "Throw", "Jump", "Fight", "Reload", "Next Weapon", "Previous Weapon",
// driving's "Accelerate", "Reverse", "Handbrake", "Horn", "VehicleView", and
// "Map" (the full-screen city map); axes
// "Joystick Move X/Y" (held values) and "Mouse X/Y" (per-frame movement);
// keys C, F, R from gamepad buttons. Every keyboard key also reaches
// TouchInput as itself, mapped or not.
//
// A bad entry (an unknown key, mouse or gamepad name) is logged with its
// setting and left out; the rest of the mapping still works.
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {
class Settings;
}

namespace render {

// A gamepad control: a button, or an axis read with a sign.
struct GamepadControl {
    bool isAxis = false;
    int index = -1;  // SDL_GameControllerButton or SDL_GameControllerAxis
    float sign = 1;
};

// The mouse wheel's notches, as mouse buttons that are pressed for one frame.
constexpr int kWheelUp = 100;
constexpr int kWheelDown = 101;

struct ButtonBinding {
    std::string name;
    std::vector<engine::KeyCode> keys;
    std::vector<int> mouseButtons;  // SDL_BUTTON_LEFT..., kWheelUp, kWheelDown
    std::vector<GamepadControl> gamepad;  // axes count as pressed beyond half way
};

struct AxisBinding {
    std::string name;
    bool delta = false;  // per-frame movement (look) rather than a held value
    std::vector<engine::KeyCode> positive, negative;
    int mouseAxis = -1;  // 0 x, 1 y
    float mouseSign = 1;
    std::vector<GamepadControl> gamepad;
};

struct KeyBinding {
    engine::KeyCode key = engine::KeyCode::None;
    std::vector<GamepadControl> gamepad;
};

struct InputMapping {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;
    std::vector<KeyBinding> keys;
    float mouseSensitivity = 0.1f;   // axis units per pixel moved
    float gamepadLookSpeed = 6;      // axis units per second at full deflection
    float gamepadDeadZone = 0.2f;    // fraction of a stick's travel ignored
    std::vector<int> mouseLookButtons{3};  // SDL buttons any of which turns movement into look
    bool mouseLookAlways = false;          // movement always looks (no button, no capture)

    // The mapping the settings describe. A settings file without an "input"
    // section gives an empty mapping (keys still pass through) and a warning.
    static InputMapping FromSettings(const engine::Settings& settings);
};

}  // namespace render
