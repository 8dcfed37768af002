/*
 * Loads, raises, saves and copies the designer entries of value event lists, in plain functions
 * that the float and bool templates share. Loading checks names and argument kinds at once, but
 * leaves object references to deferred callbacks. Raising looks up component and operation by name
 * again each time, so it depends on the same type registry as loading. A bad entry is reported and
 * skipped without stopping the others.
 */
#include "platform/ui/ValueEventList.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void InvokeValueEventEntries(const std::vector<ValueEventEntry>& entries, const Value& raised) {
    for (const ValueEventEntry& entry : entries) {
        const EventEntry& call = entry.call;
        GameObject* target = call.target.Get();
        if (!target) {
            Log::Warning("Event entry " + call.component + "." + call.operation + " skipped: its target is gone");
            continue;
        }
        // The argument is picked before the lookup because its kind selects the overload. An entry
        // holding the constant int 5 looks for an int form, while a dynamic one in a float list
        // looks for a float form.
        const Value& argument = entry.dynamic ? raised : call.argument;
        const ComponentType* type = TypeRegistry::Global().Find(call.component);
        const OperationInfo* op = type ? type->FindOperation(call.operation, KindOf(argument)) : nullptr;
        Component* component = type ? type->findOn(*target) : nullptr;
        if (!op || !component) {
            Log::Warning("Event entry " + call.component + "." + call.operation + " skipped: '" + target->name +
                         "' has no such component or operation");
            continue;
        }
        op->call(*component, argument);
    }
}

void ReadValueEventEntries(const Json& json, std::vector<ValueEventEntry>& entries, ValueKind kind, LoadContext& ctx) {
    if (!json.is_array()) {
        ctx.Error("an event list is an array of {target, component, operation[, dynamic|int|float|bool|string|object]}");
        return;
    }
    entries.clear();
    // Sized once, up front, because the deferred callbacks keep pointers into this vector. It must
    // not be resized until they have run. A rejected entry keeps its slot, so positions still
    // match the file.
    entries.resize(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        const Json& e = json[i];
        ValueEventEntry& entry = entries[i];
        if (!e.is_object() || !e.contains("component") || !e["component"].is_string() || !e.contains("operation") ||
            !e["operation"].is_string() || !e.contains("target")) {
            ctx.Error("an event entry needs \"target\", \"component\" and \"operation\"");
            continue;
        }
        entry.call.component = e["component"].get<std::string>();
        entry.call.operation = e["operation"].get<std::string>();
        const ComponentType* type = TypeRegistry::Global().Find(entry.call.component);
        if (!type) {
            ctx.Error("unknown component type '" + entry.call.component + "'");
            continue;
        }
        int argCount = 0;
        ValueKind argKind = ValueKind::None;
        // Goes through all the keys, not just the first found, so that two arguments on one entry
        // are noticed. A value of the wrong kind is counted too, which keeps the entry from being
        // taken as dynamic.
        for (const char* key : {"int", "float", "bool", "string", "object"}) {
            if (!e.contains(key)) continue;
            ++argCount;
            const Json& a = e[key];
            std::string k = key;
            // An int must be written as a whole number, while a float also accepts one: "float": 2
            // is stored as 2.0.
            if (k == "int" && a.is_number_integer()) entry.call.argument = a.get<int>(), argKind = ValueKind::Int;
            else if (k == "float" && a.is_number()) entry.call.argument = a.get<float>(), argKind = ValueKind::Float;
            else if (k == "bool" && a.is_boolean()) entry.call.argument = a.get<bool>(), argKind = ValueKind::Bool;
            else if (k == "string" && a.is_string())
                entry.call.argument = a.get<std::string>(), argKind = ValueKind::String;
            else if (k == "object") {
                argKind = ValueKind::Object;
                // Stores an empty object reference first, so the argument already has the object
                // kind if the reference is null or never resolves.
                entry.call.argument = Ref<GameObject>();
                bool isNull = false;
                std::string reference = ReferenceText(a, ctx, isNull);
                if (!reference.empty()) {
                    EventEntry* target = &entry.call;
                    ctx.Defer([target, reference](LoadContext& c) {
                        if (GameObject* o = ResolveReference(c, reference)) target->argument = Ref<GameObject>(o);
                    });
                }
            } else {
                ctx.Error("the \"" + k + "\" argument has the wrong kind of value");
            }
        }
        bool forcedDynamic = false;
        if (e.contains("dynamic")) {
            if (!e["dynamic"].is_boolean()) ctx.Error("\"dynamic\" is true or false");
            else forcedDynamic = e["dynamic"].get<bool>();
        }
        if (argCount > 1 || (forcedDynamic && argCount > 0)) {
            ctx.Error("an event entry carries at most one argument, and a dynamic entry none");
            continue;
        }
        // An argument-less form wins over inference. In a float list, an operation with only a
        // float form becomes dynamic, and one with both forms is called without the value unless
        // the flag is true. Writing false is the same as leaving the flag out.
        if (forcedDynamic) entry.dynamic = true;
        else if (argCount == 0 && !type->FindOperation(entry.call.operation, ValueKind::None))
            entry.dynamic = type->FindOperation(entry.call.operation, kind) != nullptr;
        // A dynamic entry is checked against the list's own kind, since that is what it will
        // receive when raised.
        ValueKind needed = entry.dynamic ? kind : argKind;
        if (!type->FindOperation(entry.call.operation, needed)) {
            ctx.Error(entry.call.component + " has no operation '" + entry.call.operation + "' taking " +
                      (needed == ValueKind::None ? std::string("no argument") : "a " + std::string(KindName(needed))));
            continue;
        }
        bool isNull = false;
        std::string reference = ReferenceText(e["target"], ctx, isNull);
        if (isNull) {
            ctx.Error("an event entry needs a target object");
            continue;
        }
        if (reference.empty()) continue;
        EventEntry* target = &entry.call;
        // The component check waits too, as it needs the resolved object. If either step fails the
        // target stays null, and raising the list skips the entry with a warning.
        ctx.Defer([target, reference, type](LoadContext& c) {
            GameObject* object = ResolveReference(c, reference);
            if (!object) return;
            if (!type->findOn(*object)) {
                c.Error("target '" + reference + "' has no " + type->name);
                return;
            }
            target->target = object;
        });
    }
}

// Relies on WriteEventList giving one array element per entry in the same order, because the flags
// are added by index. Writing the flag spares a later load from having to infer it.
Json WriteValueEventEntries(const std::vector<ValueEventEntry>& entries) {
    EventList plain;
    for (const ValueEventEntry& entry : entries) plain.entries.push_back(entry.call);
    Json out = WriteEventList(plain);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].dynamic) out[i]["dynamic"] = true;
    return out;
}

// Copies everything, then redirects live targets and object arguments through the remap. Empty
// references are left as copied, and arguments of other kinds yield null from get_if and are
// untouched.
void CopyValueEventEntries(const std::vector<ValueEventEntry>& from, std::vector<ValueEventEntry>& to,
                           const RefRemap& remap) {
    to = from;
    for (ValueEventEntry& entry : to) {
        if (GameObject* t = entry.call.target.Get()) entry.call.target = static_cast<GameObject*>(remap(t));
        if (auto* arg = std::get_if<Ref<GameObject>>(&entry.call.argument); arg && arg->Get())
            *arg = static_cast<GameObject*>(remap(arg->Get()));
    }
}

}  // namespace engine
