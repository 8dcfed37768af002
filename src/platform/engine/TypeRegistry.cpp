/*
 * Stores the registered types and answers lookups by name or by C++ type, with null for a miss.
 * Entries live on the heap behind unique_ptr, so pointers handed out stay valid while the maps
 * grow. Lookups on a ComponentType walk from the type up through its bases and stop at the first
 * match, so a derived entry hides a base entry of the same name.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, so registration does not depend on the order in which globals are
    // initialised.
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto it = byName.find(name); it != byName.end()) {
        // Registering twice is a programming error; keep the first so nothing dangles.
        Log::Error("Component type '" + name + "' is registered twice; the second registration is ignored");
        // The caller's builder chain still needs an entry to write to, and this one is in no map.
        // It is reset each time so fields of earlier duplicates do not pile up.
        static ComponentType discard;
        discard = ComponentType{};
        return discard;
    }
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    ComponentType& ref = *entry;
    // Points into the heap entry; moving the unique_ptr into byName below does not change that
    // address.
    byType[type] = &ref;
    byName.emplace(std::move(name), std::move(entry));
    return ref;
}

StructType& TypeRegistry::AddStruct(std::string name, std::type_index type) {
    // Duplicates are judged by C++ type here, where Add judges by name. A new key gets an empty
    // slot, filled below.
    auto& slot = structs[type];
    if (slot) {
        Log::Error("Struct type '" + name + "' is registered twice; the second registration is ignored");
        static StructType discard;
        discard = StructType{};
        return discard;
    }
    slot = std::make_unique<StructType>();
    slot->name = std::move(name);
    slot->type = type;
    return *slot;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const StructType* TypeRegistry::FindStruct(std::type_index type) const {
    auto it = structs.find(type);
    return it == structs.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, type] : byName) names.push_back(name);
    return names;
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view operation, ValueKind argument) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (op.name == operation && op.argument == argument) return &op;
    return nullptr;
}

bool ComponentType::HasOperation(std::string_view operation) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (op.name == operation) return true;
    return false;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void ComponentType::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (base) base->ForEachField(visit);
    for (const auto& f : fields) visit(f);
}

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "none";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Bool: return "bool";
        case ValueKind::String: return "string";
        case ValueKind::Object: return "object";
    }
    return "none";
}

}  // namespace engine
