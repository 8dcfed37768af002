#pragma once
// Calls into player components that live in other files and may come later
// (melee, weapons controller, customisation): found by registered type name
// and reached by registered operation and field names, the way event lists
// reach them. The player's own code therefore does not need their headers,
// and each call starts working once its component is registered. A missing
// component is logged once per type name and world, then skipped quietly.
#include <string_view>

#include "platform/engine/Value.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class RegisteredCall {
public:
    // The first component of that registered type on `object` (and, when
    // `inChildren`, below it); null when there is none.
    static engine::Component* Find(const engine::GameObject& object, std::string_view typeName, bool inChildren);
    // Calls the operation; false when the component or the operation is missing.
    static bool Call(const engine::GameObject& object, std::string_view typeName, std::string_view operation,
                     const engine::Value& argument = {}, bool inChildren = false);
    // An int field of the component, or `fallback` without it.
    static int ReadInt(const engine::GameObject& object, std::string_view typeName, std::string_view field,
                       int fallback, bool inChildren = false);
    // The same on a component already found.
    static bool Call(engine::Component& component, std::string_view operation, const engine::Value& argument = {});
    static int ReadInt(const engine::Component& component, std::string_view field, int fallback);
    // The object a reference field points at (found again by its path), or null.
    static engine::GameObject* ReadObject(const engine::Component& component, std::string_view field);
    // Enables or disables the component when there is one.
    static void SetEnabled(const engine::GameObject& object, std::string_view typeName, bool enabled);
    // Every new world reports missing components afresh; called once by registration.
    static void RegisterResetHook();
};

}  // namespace game
