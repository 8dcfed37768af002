#include "platform/input/TouchInput.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/World.h"

namespace engine {

TouchInput::TouchInput(World&) : script(DeviceSource("script")) {}

TouchInput::~TouchInput() = default;

TouchInput& TouchInput::Current() {
    World* world = World::Current();
    assert(world && "TouchInput::Current() needs a running World: create one first");
    return world->System<TouchInput>();
}

InputFeed& TouchInput::Source(std::string_view name) {
    for (auto& s : sources)
        if (s->Name() == name) return *s;
    // Sources are held by pointer, so references returned earlier survive growth of the vector.
    sources.push_back(std::make_unique<InputSource>(std::string(name), pointerQueue));
    return *sources.back();
}

InputFeed& TouchInput::DeviceSource(std::string_view name) {
    auto& feed = static_cast<InputSource&>(Source(name));
    feed.yieldsToUi = true;
    return feed;
}

void TouchInput::AddPointerRouter(std::weak_ptr<PointerRouter> router) { routers.push_back(std::move(router)); }

bool TouchInput::GetButton(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.held;
}

bool TouchInput::GetButtonDown(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.down;
}

bool TouchInput::GetButtonUp(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.up;
}

float TouchInput::GetAxis(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

bool TouchInput::GetUiButton(std::string_view name) const {
    auto it = uiButtons.find(name);
    return it != uiButtons.end() && it->second.held;
}

bool TouchInput::GetUiButtonDown(std::string_view name) const {
    auto it = uiButtons.find(name);
    return it != uiButtons.end() && it->second.down;
}

float TouchInput::GetUiAxis(std::string_view name) const {
    auto it = uiAxes.find(name);
    return it == uiAxes.end() ? 0.0f : it->second;
}

void TouchInput::TakeKeys(const void* owner, bool take) {
    if (take) keyTakers.insert(owner);
    else keyTakers.erase(owner);
}

bool TouchInput::GetKey(KeyCode key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second.held;
}

bool TouchInput::GetKeyDown(KeyCode key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second.down;
}

bool TouchInput::GetKeyUp(KeyCode key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second.up;
}

void TouchInput::RoutePointer(const PointerInputEvent& event) {
    // A router may add routers while it runs: index loop over a copy.
    auto current = routers;
    // The lock keeps a router alive during its own call. A router added meanwhile misses this
    // event but gets the next.
    for (auto& weak : current)
        if (auto router = weak.lock()) router->RoutePointer(event);
    std::erase_if(routers, [](const std::weak_ptr<PointerRouter>& r) { return r.expired(); });
}

void TouchInput::SamplePointer() {
    Vector2 start = pointer.position;
    pointer.down = pointer.up = false;
    bool changed = false;
    size_t taken = 0;
    // Routing may feed more pointer events (a script reacting to a press): they
    // join the queue and wait for the next sample.
    std::vector<PointerInputEvent> batch;
    batch.swap(pointerQueue);
    for (; taken < batch.size(); ++taken) {
        const PointerInputEvent& e = batch[taken];
        bool presses = e.kind == PointerInputEvent::Kind::Down && !pointer.held;
        bool releases = e.kind == PointerInputEvent::Kind::Up && pointer.held;
        // Stops before a second press or release. From Down, Move, Up this sample takes Down and
        // Move and leaves Up for the next, so the press shows as held for one frame.
        if ((presses || releases) && changed) break;
        if (presses || releases) changed = true;
        pointer.position = e.position;
        if (presses) pointer.held = pointer.down = true;
        if (releases) {
            pointer.held = false;
            pointer.up = true;
        }
        RoutePointer(e);
    }
    // Leftover events go in front of those written during routing, which keeps the order of
    // writing.
    batch.erase(batch.begin(), batch.begin() + static_cast<long>(taken));
    batch.insert(batch.end(), pointerQueue.begin(), pointerQueue.end());
    pointerQueue.swap(batch);
    pointer.delta = pointer.position - start;
}

void TouchInput::Sample() {
    SamplePointer();
    const bool uiTakes = !keyTakers.empty() || (uiTakesKeys && uiTakesKeys());
    for (auto& s : sources) {
        s->Advance();
        s->YieldToUi(uiTakes);
    }

    // Held = any source holds it; first gather, then compare with last frame.
    std::map<std::string, bool, std::less<>> heldButtons, uiHeldButtons;
    std::map<KeyCode, bool> heldKeys;
    for (auto& [name, frame] : buttons) heldButtons[name] = uiHeldButtons[name] = false;
    for (auto& [key, frame] : keys) heldKeys[key] = false;
    for (auto& s : sources) {
        for (auto& [name, channel] : s->Buttons()) {
            heldButtons[name] = heldButtons[name] || channel.Reads();
            uiHeldButtons[name] = uiHeldButtons[name] || channel.held;
        }
        for (auto& [key, channel] : s->Keys()) heldKeys[key] = heldKeys[key] || channel.held;
    }
    auto apply = [](ButtonFrame& frame, bool held) {
        frame.down = held && !frame.held;
        frame.up = !held && frame.held;
        frame.held = held;
    };
    for (auto& [name, held] : heldButtons) apply(buttons[name], held);
    for (auto& [name, held] : uiHeldButtons) apply(uiButtons[name], held);
    for (auto& [key, held] : heldKeys) apply(keys[key], held);

    for (auto& [name, value] : axes) value = 0;
    for (auto& [name, value] : uiAxes) value = 0;
    for (auto& s : sources) {
        // A device's look movement this frame is the UI's when it takes the keys.
        const bool withheld = uiTakes && s->yieldsToUi;
        for (auto& [name, value] : s->AxisValues()) {
            uiAxes[name] += value;
            axes[name] += s->AxisWithheld(name) ? 0.0f : value;
        }
        for (auto& [name, delta] : s->AxisFrameDeltas()) {
            uiAxes[name] += delta;
            axes[name] += withheld ? 0.0f : delta;
        }
    }
    for (auto& [name, value] : axes) value = math::Clamp(value, -1.0f, 1.0f);
    for (auto& [name, value] : uiAxes) value = math::Clamp(value, -1.0f, 1.0f);
}

}  // namespace engine
