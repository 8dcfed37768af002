#include "platform/input/sdl/SdlInputDevice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

namespace render {

using engine::KeyCode;

namespace {

// Letters and digits are cast, which relies on KeyCode giving them the same values as SDL, their
// lower-case ASCII codes. A key with no match gives nullopt, and HandleEvent then drops the event.
std::optional<KeyCode> FromSdl(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        // Both Enter keys become one KeyCode, so heldKeys sees them as a single key.
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // The distance from F1 is carried over, so SDLK_F5 becomes KeyCode::F1 + 4. This needs F1 to
    // F12 to be consecutive in KeyCode, as they are in SDL.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

bool AnyHeld(const std::vector<KeyCode>& keys, const std::set<KeyCode>& held) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return held.count(k) > 0; });
}

}  // namespace

SdlInputDevice::SdlInputDevice(engine::World& w, InputMapping m, std::function<bool(engine::Vector2)> ui)
    : world(w),
      mapping(std::move(m)),
      overUi(std::move(ui)),
      keyboard(w.System<engine::TouchInput>().DeviceSource("keyboard")),
      mouse(w.System<engine::TouchInput>().Source("mouse")),
      gamepad(w.System<engine::TouchInput>().DeviceSource("gamepad")) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

// The order matters: the cursor is freed first, and the pads are closed while the controller
// subsystem that owns them is still running.
SdlInputDevice::~SdlInputDevice() {
    SetLook(false);
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Sizes are kept at 1 or more because ToScreen divides by the window size, and a window can report
// 0.
void SdlInputDevice::SetViewport(int ww, int wh, int sw, int sh) {
    windowW = std::max(ww, 1);
    windowH = std::max(wh, 1);
    screenW = std::max(sw, 1);
    screenH = std::max(sh, 1);
}

// Scales each axis on its own: with a window 800 wide and a screen 1600 wide, x = 200 gives 400.
engine::Vector2 SdlInputDevice::ToScreen(int x, int y) const {
    return engine::Vector2(static_cast<float>(x) * screenW / windowW, static_cast<float>(y) * screenH / windowH);
}

// Forgetting the held sets means that a later release of a key or mouse button is ignored, and a
// key still down counts again only after a fresh press. A gamepad control still held differs from
// the cleared last state, so the next PollGamepads presses it again.
void SdlInputDevice::ReleaseAll() {
    keyboard.ReleaseAll();
    mouse.ReleaseAll();
    gamepad.ReleaseAll();
    heldKeys.clear();
    heldMouse.clear();
    pointerDown = false;
    lastButtons.clear();
    lastKeys.clear();
    lastAxes.clear();
    SetLook(false);
}

void SdlInputDevice::SetLook(bool on) {
    if (on == looking) return;
    looking = on;
    // Captured, the cursor cannot leave the window mid-turn.
    if (!mapping.mouseLookAlways) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

// Every binding is worked out again, not just those of the key that changed, because several keys
// can hold one button: with two keys down on it, letting one go leaves it pressed.
void SdlInputDevice::UpdateKeyboard() {
    for (const ButtonBinding& b : mapping.buttons)
        if (!b.keys.empty()) keyboard.SetButton(b.name, AnyHeld(b.keys, heldKeys));
    // Keys on look axes move every frame they are held (BeginFrame).
    for (const AxisBinding& a : mapping.axes)
        if (!a.delta && (!a.positive.empty() || !a.negative.empty())) keyboard.SetAxis(a.name, KeyAxis(a));
}

// Opposite keys cancel out (1 - 1 = 0), and two keys on the same side still give 1.
float SdlInputDevice::KeyAxis(const AxisBinding& a) const {
    return (AnyHeld(a.positive, heldKeys) ? 1.0f : 0.0f) - (AnyHeld(a.negative, heldKeys) ? 1.0f : 0.0f);
}

void SdlInputDevice::UpdateMouseButtons() {
    for (const ButtonBinding& b : mapping.buttons) {
        if (b.mouseButtons.empty()) continue;
        bool held = std::any_of(b.mouseButtons.begin(), b.mouseButtons.end(),
                                [&](int button) { return heldMouse.count(button) > 0; });
        mouse.SetButton(b.name, held);
    }
    SetLook(std::any_of(mapping.mouseLookButtons.begin(), mapping.mouseLookButtons.end(),
                        [&](int button) { return heldMouse.count(button) > 0; }));
}

void SdlInputDevice::HandleEvent(const SDL_Event& e, bool imguiWantsMouse, bool imguiWantsKeyboard) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            std::optional<KeyCode> key = FromSdl(e.key.keysym.sym);
            if (!key) return;
            bool down = e.type == SDL_KEYDOWN;
            // Releases always pass, so a key pressed before ImGui took the
            // keyboard is not left held.
            if (down && imguiWantsKeyboard) return;
            if (down == (heldKeys.count(*key) > 0)) return;
            if (down) heldKeys.insert(*key);
            else heldKeys.erase(*key);
            keyboard.SetKey(*key, down);
            UpdateKeyboard();
            return;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (imguiWantsMouse) return;
            engine::Vector2 at = ToScreen(e.button.x, e.button.y);
            bool onUi = overUi && overUi(at);
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouse.PointerDown(at, 0);
                pointerDown = true;
            }
            // Touches are fingers on the screen, never a mapped mouse button.
            if (!onUi && e.button.which != SDL_TOUCH_MOUSEID) {
                heldMouse.insert(e.button.button);
                UpdateMouseButtons();
            }
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            engine::Vector2 at = ToScreen(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown) {
                mouse.PointerUp(at, 0);
                pointerDown = false;
            }
            if (heldMouse.erase(e.button.button)) UpdateMouseButtons();
            return;
        }
        case SDL_MOUSEMOTION: {
            // Captured for look, the cursor stays where it was.
            if (!looking) mouse.PointerMove(ToScreen(e.motion.x, e.motion.y));
            if (looking || mapping.mouseLookAlways) {
                for (const AxisBinding& a : mapping.axes) {
                    if (a.mouseAxis < 0) continue;
                    float moved = static_cast<float>(a.mouseAxis == 0 ? e.motion.xrel : e.motion.yrel);
                    mouse.AddAxisDelta(a.name, moved * a.mouseSign * mapping.mouseSensitivity);
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (imguiWantsMouse || e.wheel.y == 0) return;
            // One notch is a tap: held and let go before the next sample, so it reads as one press.
            int notch = (e.wheel.y > 0) == (e.wheel.direction != SDL_MOUSEWHEEL_FLIPPED) ? kWheelUp : kWheelDown;
            heldMouse.insert(notch);
            UpdateMouseButtons();
            heldMouse.erase(notch);
            UpdateMouseButtons();
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(e.cdevice.which);
            return;
        default:
            return;
    }
}

void SdlInputDevice::OpenGamepad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Pads are compared by instance id, which stays with a pad while it is connected; a device
    // index can shift as others come and go.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (SDL_GameController* open : pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
            // Opening an open pad again only raises SDL's reference count, so this close takes
            // back the extra reference and the listed pad stays open.
            SDL_GameControllerClose(pad);  // the same pad, reported twice at start-up
            return;
        }
    pads.push_back(pad);
    engine::Log::Info(std::string("Gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
}

void SdlInputDevice::CloseGamepad(int instanceId) {
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instanceId) continue;
        SDL_GameControllerClose(*it);
        pads.erase(it);
        // While other pads remain, the next PollGamepads no longer sees this one and writes the
        // releases itself. With none left it returns early, so the release has to happen here.
        if (pads.empty()) {
            gamepad.ReleaseAll();
            lastButtons.clear();
            lastKeys.clear();
            lastAxes.clear();
        }
        return;
    }
}

float SdlInputDevice::Read(SDL_GameController* pad, const GamepadControl& control) const {
    if (!control.isAxis)
        return SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(control.index)) ? 1.0f : 0.0f;
    float raw = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(control.index)) / 32767.0f;
    // SDL's lowest axis value is -32768, which would come out just below -1 without the clamp.
    raw = std::clamp(raw * control.sign, -1.0f, 1.0f);
    // Rescaled past the dead zone, so small drift reads 0 and full travel 1.
    float magnitude = std::fabs(raw);
    // A dead zone of 1 also ends here, before the division by zero it would cause below.
    if (magnitude <= mapping.gamepadDeadZone) return 0;
    // With a dead zone of 0.2, a reading of -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5.
    return std::copysign((magnitude - mapping.gamepadDeadZone) / (1 - mapping.gamepadDeadZone), raw);
}

void SdlInputDevice::PollGamepads(float realSeconds) {
    if (pads.empty()) return;
    // The strongest reading over every pad, so any pad can play.
    auto strongest = [&](const std::vector<GamepadControl>& controls) {
        float best = 0;
        for (SDL_GameController* pad : pads)
            for (const GamepadControl& c : controls) {
                float v = Read(pad, c);
                // Compared by size but kept with its sign, so -0.8 wins over 0.5. On a tie the
                // earlier reading stays.
                if (std::fabs(v) > std::fabs(best)) best = v;
            }
        return best;
    };
    // Entries line up with mapping.buttons by index. After a clear they all start as false,
    // meaning nothing is pressed.
    lastButtons.resize(mapping.buttons.size(), false);
    for (size_t i = 0; i < mapping.buttons.size(); ++i) {
        const ButtonBinding& b = mapping.buttons[i];
        if (b.gamepad.empty()) continue;
        // The sign counts: a stick pushed against its bound direction reads negative and does not
        // press.
        bool held = strongest(b.gamepad) > 0.5f;
        if (held != lastButtons[i]) gamepad.SetButton(b.name, held);
        lastButtons[i] = held;
    }
    lastKeys.resize(mapping.keys.size(), false);
    for (size_t i = 0; i < mapping.keys.size(); ++i) {
        if (mapping.keys[i].gamepad.empty()) continue;
        bool held = strongest(mapping.keys[i].gamepad) > 0.5f;
        if (held != lastKeys[i]) gamepad.SetKey(mapping.keys[i].key, held);
        lastKeys[i] = held;
    }
    lastAxes.resize(mapping.axes.size(), 0.0f);
    for (size_t i = 0; i < mapping.axes.size(); ++i) {
        const AxisBinding& a = mapping.axes[i];
        if (a.gamepad.empty()) continue;
        float value = strongest(a.gamepad);
        if (a.delta) {
            // Look is added anew each frame: full deflection at speed 6 over 0.02 s adds 0.12.
            if (value != 0) gamepad.AddAxisDelta(a.name, value * mapping.gamepadLookSpeed * realSeconds);
        } else if (value != lastAxes[i]) {
            gamepad.SetAxis(a.name, value);
        }
        lastAxes[i] = value;
    }
}

// A held key counts as full stick deflection, so keys on look axes turn at gamepadLookSpeed too.
// Negative time is raised to 0, so it cannot turn the look backwards.
void SdlInputDevice::BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    for (const AxisBinding& a : mapping.axes)
        if (a.delta)
            if (float value = KeyAxis(a); value != 0)
                keyboard.AddAxisDelta(a.name, value * mapping.gamepadLookSpeed * realSeconds);
    PollGamepads(realSeconds);
}

}  // namespace render
