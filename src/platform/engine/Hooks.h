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
    HookGuiPass = 1u << 3,
    HookRootMotion = 1u << 4,  // takes over its object's root motion (see AnimationSystem)
    // UI pointer handlers: pointer events bubble up to the first object that overrides one.
    HookPointerDown = 1u << 5,
    HookDrag = 1u << 6,
    HookPointerUp = 1u << 7,
    HookPointerClick = 1u << 8,
};

class Component;
struct PointerEventData;

template <class T>
constexpr uint32_t HooksOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGuiPass), void (Component::*)()>) mask |= HookGuiPass;
    using PointerHook = void (Component::*)(const PointerEventData&);
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), PointerHook>) mask |= HookPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), PointerHook>) mask |= HookDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), PointerHook>) mask |= HookPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), PointerHook>) mask |= HookPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::OnRootMotion), void (Component::*)()>) mask |= HookRootMotion;
    return mask;
}

}  // namespace engine
