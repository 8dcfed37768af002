#pragma once
// Input written by a script (tests, bots, the headless runner) through its
// own feed. Every call takes effect at the next input sample:
// PressButton / PressKey / Tap are held for exactly one frame, then released.
// Names of keys are read with KeyCodeFromName; an unknown name is logged and
// refused.
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/InputFeed.h"
#include "platform/input/KeyCode.h"

namespace engine {

class ScriptedInput {
public:
    explicit ScriptedInput(InputFeed& feed) : feed(feed) {}

    void PressButton(std::string_view name);
    void HoldButton(std::string_view name) { feed.SetButton(name, true); }
    void ReleaseButton(std::string_view name) { feed.SetButton(name, false); }
    void SetAxis(std::string_view name, float value) { feed.SetAxis(name, value); }
    void MoveAxis(std::string_view name, float delta) { feed.AddAxisDelta(name, delta); }

    void PressKey(KeyCode key);
    void HoldKey(KeyCode key) { feed.SetKey(key, true); }
    void ReleaseKey(KeyCode key) { feed.SetKey(key, false); }
    bool PressKey(std::string_view keyName);
    bool HoldKey(std::string_view keyName);
    bool ReleaseKey(std::string_view keyName);

    // Screen pixels, origin top-left.
    void PointerDown(Vector2 position, int button = 0) { feed.PointerDown(position, button); }
    void PointerMove(Vector2 position) { feed.PointerMove(position); }
    void PointerUp(Vector2 position, int button = 0) { feed.PointerUp(position, button); }
    // Down now, up one frame later, at the same place.
    void Tap(Vector2 position);

    void ReleaseAll() { feed.ReleaseAll(); }

private:
    bool Named(std::string_view keyName, KeyCode& out) const;
    InputFeed& feed;
};

}  // namespace engine
