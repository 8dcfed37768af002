#include "platform/engine/RegisteredCall.h"

#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

// Outlives any one world, so without the hook set by RegisterResetHook a type noted in one world
// would stay silent in the next.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// One note per missing type and world: the calls repeat every step.
void ReportMissing(std::string_view typeName) {
    if (Reported().insert(std::string(typeName)).second)
        Log::Info("No " + std::string(typeName) + " component yet; its calls are skipped");
}

// Depth first, parent before children: a match deep under the first child wins over one directly
// on the second.
Component* FindBelow(const GameObject& object, const ComponentType& type) {
    if (Component* c = type.findOn(object)) return c;
    for (GameObject* child : object.ChildObjects())
        if (Component* c = FindBelow(*child, type)) return c;
    return nullptr;
}

}  // namespace

Component* RegisteredCall::Find(const GameObject& object, std::string_view typeName, bool inChildren) {
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    Component* found = nullptr;
    if (type) found = inChildren ? FindBelow(object, *type) : type->findOn(object);
    // An unregistered type name and a registered type absent from the object end here alike. The
    // note is keyed by type name alone, so a miss on one object silences later misses on others.
    if (!found) ReportMissing(typeName);
    return found;
}

bool RegisteredCall::Call(const GameObject& object, std::string_view typeName, std::string_view operation,
                          const Value& argument, bool inChildren) {
    Component* component = Find(object, typeName, inChildren);
    return component && Call(*component, operation, argument);
}

bool RegisteredCall::Call(Component& component, std::string_view operation, const Value& argument) {
    const OperationInfo* op = component.Type() ? component.Type()->FindOperation(operation, KindOf(argument)) : nullptr;
    ENGINE_FAIL_IF(!op, std::string(component.TypeName()) + " has no operation " + std::string(operation), false);
    op->call(component, argument);
    return true;
}

int RegisteredCall::ReadInt(const GameObject& object, std::string_view typeName, std::string_view field,
                            int fallback, bool inChildren) {
    Component* component = Find(object, typeName, inChildren);
    return component ? ReadInt(*component, field, fallback) : fallback;
}

namespace {
Json ReadField(const Component& component, std::string_view field) {
    const FieldInfo* info = component.Type() ? component.Type()->FindField(field) : nullptr;
    ENGINE_FAIL_IF(!info, std::string(component.TypeName()) + " has no field " + std::string(field), nullptr);
    return info->write(&component);
}
}  // namespace

int RegisteredCall::ReadInt(const Component& component, std::string_view field, int fallback) {
    Json value = ReadField(component, field);
    return Int32Of(value).value_or(fallback);
}

float RegisteredCall::ReadFloat(const Component& component, std::string_view field, float fallback) {
    Json value = ReadField(component, field);
    return value.is_number() ? value.get<float>() : fallback;
}

GameObject* RegisteredCall::ReadObject(const Component& component, std::string_view field) {
    const ComponentType* type = component.Type();
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info || !info->referenced) return nullptr;
    Object* target = info->referenced(&component);
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* held = dynamic_cast<Component*>(target)) return &held->gameObject();
    return nullptr;
}

void RegisteredCall::RegisterResetHook() {
    World::AddProcessResetHook([] { Reported().clear(); });
}

void RegisteredCall::SetEnabled(const GameObject& object, std::string_view typeName, bool enabled) {
    if (Component* component = Find(object, typeName, false)) component->SetEnabled(enabled);
}

}  // namespace engine
