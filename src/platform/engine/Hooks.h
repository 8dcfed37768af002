#pragma once
// Which per-frame hooks a component type overrides, found at compile time so
// the world calls only the components that need each pass.
#include <cstdint>
#include <type_traits>

namespace engine {

enum HookBits : uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookGUI = 1u << 3,
};

class Component;

template <class T>
constexpr uint32_t HooksOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= HookGUI;
    return mask;
}

}  // namespace engine
