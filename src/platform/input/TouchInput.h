#pragma once
// Named touch buttons and axes, keys and the pointer, as gameplay reads them.
// Sampled once per frame at the input step (World frame step 1): every change
// the sources wrote since the previous sample becomes visible together, so
// GetButtonDown / GetKeyDown are true in exactly one frame per press.
//
// Sources write through their own InputFeed (Source("keyboard"),
// Source("touch"), Script()); a button or key is held while any source holds
// it; an axis is the sum of the sources' values and of this frame's
// movements, clamped to [-1, 1]. Unknown names read as released / 0.
//
// Sample order: pointer changes first (handed in order to the pointer routers,
// the UI, whose on-screen controls feed buttons and axes), then buttons, keys
// and axes, so an on-screen button pressed this frame reads as pressed this
// frame. One pointer; its position is in screen pixels, origin top-left.
//
// A UI that takes the keys (a menu or panel moved through with the keys and
// the gamepad, the full-screen map) owns the device sources' presses: while
// the `SetUiTakesKeys` query answers true or a `TakeKeys` claim stands at a
// sample, the buttons and axes of the device sources (DeviceSource: keyboard,
// gamepad, script) read as released for gameplay and stay so until each
// control is let go, so gamepad A pressing a focused button is not also a
// jump now or when the panel closes. The UI itself reads them whole
// (GetUiButton..., GetUiAxis). Keys always pass (the UI reads them); the
// on-screen controls and the pointer are the UI's own and are never withheld.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerRouter.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

class World;

class TouchInput : public WorldSystem {
public:
    explicit TouchInput(World& world);
    ~TouchInput() override;

    // The current world's input. Asserts that a world exists.
    static TouchInput& Current();

    // The feed of a named source, created on first use; lives with the world.
    InputFeed& Source(std::string_view name);
    // The same, for a physical device (or a script standing in for one): its
    // buttons and axes give way to a UI that takes the keys.
    InputFeed& DeviceSource(std::string_view name);
    // Asked once per sample, after the pointer changes were routed.
    void SetUiTakesKeys(std::function<bool()> query) { uiTakesKeys = std::move(query); }
    // A claim by `owner` (a screen while it is shown), from the next sample on.
    void TakeKeys(const void* owner, bool take);
    // The scripted source ("script"): tests, bots and the headless runner.
    ScriptedInput& Script() { return script; }

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    // The same as a UI that takes the keys reads them: nothing withheld.
    bool GetUiButton(std::string_view name) const;
    bool GetUiButtonDown(std::string_view name) const;
    float GetUiAxis(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    Vector2 PointerPosition() const { return pointer.position; }
    bool PointerHeld() const { return pointer.held; }
    bool PointerDownThisFrame() const { return pointer.down; }
    bool PointerUpThisFrame() const { return pointer.up; }
    // Screen pixels moved since the previous sample.
    Vector2 PointerDelta() const { return pointer.delta; }

    // Routers get the pointer changes of each sample; held weakly, so a router
    // that is gone is simply dropped.
    void AddPointerRouter(std::weak_ptr<PointerRouter> router);

    void BeforeFrame() override { Sample(); }

private:
    struct ButtonFrame {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct PointerFrame {
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void Sample();
    void SamplePointer();
    void RoutePointer(const PointerInputEvent& event);

    std::vector<std::unique_ptr<InputSource>> sources;
    std::vector<PointerInputEvent> pointerQueue;
    std::vector<std::weak_ptr<PointerRouter>> routers;
    std::map<std::string, ButtonFrame, std::less<>> buttons;
    std::map<KeyCode, ButtonFrame> keys;
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonFrame, std::less<>> uiButtons;
    std::map<std::string, float, std::less<>> uiAxes;
    std::set<const void*> keyTakers;
    PointerFrame pointer;
    std::function<bool()> uiTakesKeys;
    ScriptedInput script;
};

}  // namespace engine
