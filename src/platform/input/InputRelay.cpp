/*
 * Turns calls carrying a button or key name into writes on TouchInput's "relay" feed, and
 * remembers the held names so that disabling the component can release them.
 */
#include "platform/input/InputRelay.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

namespace engine {
namespace {
InputFeed& RelayFeed(World& world) { return world.System<TouchInput>().Source("relay"); }
}  // namespace

void InputRelay::PressButton(std::string name) {
    InputFeed& feed = RelayFeed(world());
    feed.SetButton(name, true);
    // A name this relay holds stays down: queuing false here would end the hold while held still
    // listed it.
    if (!held.count(name)) feed.SetButton(name, false);
}

void InputRelay::HoldButton(std::string name) {
    if (name.empty()) {
        Log::Warning("InputRelay on '" + gameObject().name + "': HoldButton needs a button name");
        return;
    }
    RelayFeed(world()).SetButton(name, true);
    held.insert(std::move(name));
}

void InputRelay::ReleaseButton(std::string name) {
    // Names this relay does not hold are ignored, so repeated releases queue only one change.
    if (!held.erase(name)) return;
    RelayFeed(world()).SetButton(name, false);
}

void InputRelay::PressKey(std::string keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) {
        Log::Error("InputRelay on '" + gameObject().name + "': '" + keyName + "' is not a key name");
        return;
    }
    InputFeed& feed = RelayFeed(world());
    feed.SetKey(*key, true);
    feed.SetKey(*key, false);
}

void InputRelay::OnDisable() {
    InputFeed& feed = RelayFeed(world());
    for (const std::string& name : held) feed.SetButton(name, false);
    held.clear();
}

}  // namespace engine
