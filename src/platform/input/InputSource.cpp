#include "platform/input/InputSource.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace engine {
namespace {

void Queue(InputSource::Channel& channel, bool held) { channel.pending.push_back(held); }

// Applies at most one change and drops entries that repeat the current state. With held false and
// pending true, true, false, this sample takes both trues and leaves false for the next.
void AdvanceChannel(InputSource::Channel& channel) {
    size_t taken = 0;
    bool changed = false;
    for (; taken < channel.pending.size(); ++taken) {
        bool next = channel.pending[taken];
        if (next == channel.held) continue;
        if (changed) break;  // a second change waits for the next sample
        channel.held = next;
        changed = true;
    }
    channel.pending.erase(channel.pending.begin(), channel.pending.begin() + static_cast<long>(taken));
}

template <class Map, class Key>
InputSource::Channel& ChannelFor(Map& map, const Key& key) {
    auto it = map.find(key);
    // The lookup uses the caller's key type, so a string_view is copied into a std::string only
    // for a new channel.
    if (it == map.end()) it = map.emplace(typename Map::key_type(key), InputSource::Channel{}).first;
    return it->second;
}

}  // namespace

InputSource::InputSource(std::string sourceName, std::vector<PointerInputEvent>& queue)
    : name(std::move(sourceName)), pointerQueue(queue) {}

bool InputSource::Usable(std::string_view what, std::string_view channel, float value) const {
    if (channel.empty()) {
        Log::Warning("Input source '" + name + "': a " + std::string(what) + " without a name is ignored");
        return false;
    }
    // NaN or infinity would stay in the sums: adding to it never gives a finite value back.
    if (!std::isfinite(value)) {
        Log::Warning("Input source '" + name + "': axis '" + std::string(channel) + "' was given " +
                     std::to_string(value) + "; ignored");
        return false;
    }
    return true;
}

void InputSource::SetButton(std::string_view button, bool held) {
    if (!Usable("button", button, 0)) return;
    Queue(ChannelFor(buttons, button), held);
}

void InputSource::SetKey(KeyCode key, bool held) {
    if (key == KeyCode::None) return;
    Queue(ChannelFor(keys, key), held);
}

void InputSource::SetAxis(std::string_view axis, float value) {
    if (!Usable("axis", axis, value)) return;
    auto it = axisValues.find(axis);
    if (it == axisValues.end()) axisValues.emplace(std::string(axis), value);
    else it->second = value;
}

void InputSource::AddAxisDelta(std::string_view axis, float delta) {
    if (!Usable("axis", axis, delta)) return;
    auto it = axisPending.find(axis);
    if (it == axisPending.end()) axisPending.emplace(std::string(axis), delta);
    else it->second += delta;
}

void InputSource::PointerDown(Vector2 position, int button) {
    pointerQueue.push_back({PointerInputEvent::Kind::Down, position, button});
    pointerPressed = true;
    pointerLast = position;
    pointerButton = button;
}

void InputSource::PointerMove(Vector2 position) {
    pointerQueue.push_back({PointerInputEvent::Kind::Move, position, pointerButton});
    pointerLast = position;
}

void InputSource::PointerUp(Vector2 position, int button) {
    pointerQueue.push_back({PointerInputEvent::Kind::Up, position, button});
    pointerPressed = false;
    pointerLast = position;
}

// Releases are queued behind earlier presses, so a press not yet sampled still shows for one
// frame. Held axes go to 0 at once, and unsampled movement is dropped.
void InputSource::ReleaseAll() {
    for (auto& [button, channel] : buttons) Queue(channel, false);
    for (auto& [key, channel] : keys) Queue(channel, false);
    for (auto& [axis, value] : axisValues) value = 0;
    axisPending.clear();
    if (pointerPressed) PointerUp(pointerLast, pointerButton);
}

void InputSource::Advance() {
    for (auto& [button, channel] : buttons) AdvanceChannel(channel);
    for (auto& [key, channel] : keys) AdvanceChannel(channel);
    // Without this, last frame's movement would count again on an axis that got none since.
    for (auto& [axis, value] : axisFrame) value = 0;
    for (auto& [axis, delta] : axisPending) {
        auto it = axisFrame.find(axis);
        if (it == axisFrame.end()) axisFrame.emplace(axis, delta);
        else it->second = delta;
    }
    axisPending.clear();
}

void InputSource::YieldToUi(bool uiTakesKeys) {
    if (!yieldsToUi) return;
    for (auto& [button, channel] : buttons) {
        if (!channel.held) channel.withheld = false;
        else if (uiTakesKeys) channel.withheld = true;
    }
    for (auto& [axis, value] : axisValues) {
        if (value == 0) withheldAxes.erase(axis);
        else if (uiTakesKeys) withheldAxes.insert(axis);
    }
}

}  // namespace engine
