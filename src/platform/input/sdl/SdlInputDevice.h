#pragma once
// Keyboard, mouse and gamepads of the window, fed into TouchInput through
// three sources ("keyboard", "mouse", "gamepad") by an InputMapping.
//
// - Every key reaches TouchInput as itself, and holds the buttons and axes
//   mapped to it.
// - The left mouse button (and a touch, which SDL turns into it) is the
//   pointer: it always reaches the UI. A mouse press that lands on the UI
//   belongs to the UI alone; elsewhere it also holds its mapped buttons.
// - Mouse movement becomes "Mouse X/Y" while the look button is held (right
//   by default; the cursor is captured meanwhile) or always, as set.
// - Gamepads are read every frame: buttons and triggers hold buttons and keys,
//   sticks give held axes, or look movement scaled by the frame time.
// - Losing focus, or a gamepad going away, releases what they held.
// - Keyboard and gamepad are device sources: while a menu or panel takes the
//   keys, their buttons and axes are withheld from gameplay (TouchInput).
#include <functional>
#include <set>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/sdl/InputMapping.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class InputFeed;
class World;
}  // namespace engine

namespace render {

class SdlInputDevice {
public:
    // `overUi` tells whether a screen point (pixels, top-left origin) is on a
    // UI element that takes touches.
    SdlInputDevice(engine::World& world, InputMapping mapping, std::function<bool(engine::Vector2)> overUi);
    ~SdlInputDevice();
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    // Window units to screen pixels: the window's size in the units of its
    // mouse events, and the screen (render) size TouchInput works in.
    void SetViewport(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    // One window event. While ImGui's own windows want the mouse or the
    // keyboard, new presses of that device are left to them.
    void HandleEvent(const SDL_Event& event, bool imguiWantsMouse, bool imguiWantsKeyboard);
    // Once per frame before the world steps: gamepads are read.
    void BeginFrame(float realSeconds);
    // Releases everything held by every device.
    void ReleaseAll();

    const InputMapping& Mapping() const { return mapping; }

private:
    engine::Vector2 ToScreen(int x, int y) const;
    void UpdateKeyboard();
    float KeyAxis(const AxisBinding& axis) const;
    void UpdateMouseButtons();
    void PollGamepads(float realSeconds);
    float Read(_SDL_GameController* pad, const GamepadControl& control) const;
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    void SetLook(bool on);

    engine::World& world;
    InputMapping mapping;
    std::function<bool(engine::Vector2)> overUi;
    engine::InputFeed& keyboard;
    engine::InputFeed& mouse;
    engine::InputFeed& gamepad;

    std::set<engine::KeyCode> heldKeys;
    std::set<int> heldMouse;      // buttons pressed outside the UI
    bool pointerDown = false;     // the left button was given to the pointer
    bool looking = false;
    std::vector<_SDL_GameController*> pads;
    std::vector<bool> lastButtons, lastKeys;  // gamepad state last written
    std::vector<float> lastAxes;
    int windowW = 1, windowH = 1, screenW = 1, screenH = 1;
};

}  // namespace render
