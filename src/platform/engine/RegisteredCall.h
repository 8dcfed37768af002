#pragma once
// Calls into components of another subsystem by registered type name,
// operation and field names, the way event lists reach them, so a subsystem
// needs no header of one that depends on it (the game core and the player
// call each other) or of one still to come. Each call starts working once
// its component is registered. A missing component is logged once per type
// name and world, then skipped quietly.
#include <string_view>

#include "platform/engine/Value.h"

namespace engine {

class Component;
class GameObject;

class RegisteredCall {
public:
    // The first component of that registered type on `object` (and, when
    // `inChildren`, below it); null when there is none.
    static Component* Find(const GameObject& object, std::string_view typeName, bool inChildren);
    // Calls the operation; false when the component or the operation is missing.
    static bool Call(const GameObject& object, std::string_view typeName, std::string_view operation,
                     const Value& argument = {}, bool inChildren = false);
    // An int field of the component, or `fallback` without it.
    static int ReadInt(const GameObject& object, std::string_view typeName, std::string_view field,
                       int fallback, bool inChildren = false);
    // The same on a component already found.
    static bool Call(Component& component, std::string_view operation, const Value& argument = {});
    static int ReadInt(const Component& component, std::string_view field, int fallback);
    static float ReadFloat(const Component& component, std::string_view field, float fallback);
    // The object a reference field points at (its own object for a component
    // reference), or null; read from the field itself, never by path.
    static GameObject* ReadObject(const Component& component, std::string_view field);
    // Enables or disables the component when there is one.
    static void SetEnabled(const GameObject& object, std::string_view typeName, bool enabled);
    // Every new world reports missing components afresh; called once by registration.
    static void RegisterResetHook();
};

}  // namespace engine
