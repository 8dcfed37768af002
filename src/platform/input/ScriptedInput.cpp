/*
 * Forwards scripted input to one feed, building taps from a press and a release written back to
 * back, which the feed's queue spreads over two samples. The overloads taking a key name resolve
 * it first and write nothing when that fails.
 */
#include "platform/input/ScriptedInput.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine {

void ScriptedInput::PressButton(std::string_view name) {
    feed.SetButton(name, true);
    feed.SetButton(name, false);
}

void ScriptedInput::PressKey(KeyCode key) {
    feed.SetKey(key, true);
    feed.SetKey(key, false);
}

// Sets out only on success, so callers must test the result before using their uninitialised key.
bool ScriptedInput::Named(std::string_view keyName, KeyCode& out) const {
    auto key = KeyCodeFromName(keyName);
    if (!key) {
        Log::Error("Scripted input: '" + std::string(keyName) + "' is not a key name");
        return false;
    }
    out = *key;
    return true;
}

bool ScriptedInput::PressKey(std::string_view keyName) {
    KeyCode key;
    if (!Named(keyName, key)) return false;
    PressKey(key);
    return true;
}

bool ScriptedInput::HoldKey(std::string_view keyName) {
    KeyCode key;
    if (!Named(keyName, key)) return false;
    HoldKey(key);
    return true;
}

bool ScriptedInput::ReleaseKey(std::string_view keyName) {
    KeyCode key;
    if (!Named(keyName, key)) return false;
    ReleaseKey(key);
    return true;
}

void ScriptedInput::Tap(Vector2 position) {
    feed.PointerDown(position, 0);
    feed.PointerUp(position, 0);
}

}  // namespace engine
