#include "platform/engine/EventEntries.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {
// "GameObject" entries show and hide the target object itself.
constexpr const char* kObjectItself = "GameObject";
}  // namespace

bool ReadEventEntry(const Json& e, EventEntry& entry, ValueKind raisedKind, bool& dynamic, LoadContext& ctx) {
    dynamic = false;
    if (!e.is_object() || !e.contains("component") || !e["component"].is_string() || !e.contains("operation") ||
        !e["operation"].is_string() || !e.contains("target")) {
        ctx.Error("an event entry needs \"target\", \"component\" and \"operation\"");
        return false;
    }
    entry.component = e["component"].get<std::string>();
    entry.operation = e["operation"].get<std::string>();
    bool ok = true;
    ValueKind argKind = ValueKind::None;
    int argCount = 0;
    for (const char* key : {"int", "float", "bool", "string", "object"}) {
        if (!e.contains(key)) continue;
        ++argCount;
        const Json& a = e[key];
        const std::string k = key;
        if (k == "int" && Int32Of(a)) entry.argument = *Int32Of(a), argKind = ValueKind::Int;
        else if (k == "float" && a.is_number()) entry.argument = a.get<float>(), argKind = ValueKind::Float;
        else if (k == "bool" && a.is_boolean()) entry.argument = a.get<bool>(), argKind = ValueKind::Bool;
        else if (k == "string" && a.is_string()) entry.argument = a.get<std::string>(), argKind = ValueKind::String;
        else if (k == "object") {
            argKind = ValueKind::Object;
            entry.argument = Ref<GameObject>();
            bool isNull = false;
            std::string reference = ReferenceText(a, ctx, isNull);
            if (!reference.empty()) {
                EventEntry* target = &entry;
                ctx.Defer([target, reference](LoadContext& c) {
                    if (GameObject* o = ResolveReference(c, reference)) target->argument = Ref<GameObject>(o);
                });
            }
        } else {
            ctx.Error("the \"" + k + "\" argument has the wrong kind of value");
            ok = false;
        }
    }
    bool forcedDynamic = false;
    if (e.contains("dynamic")) {
        if (raisedKind == ValueKind::None) {
            ctx.Error("\"dynamic\" is for event lists raised with a value");
            ok = false;
        } else if (!e["dynamic"].is_boolean()) {
            ctx.Error("\"dynamic\" is true or false");
            ok = false;
        } else {
            forcedDynamic = e["dynamic"].get<bool>();
        }
    }
    if (argCount > 1 || (forcedDynamic && argCount > 0)) {
        ctx.Error(raisedKind == ValueKind::None ? "an event entry carries at most one argument"
                                                : "an event entry carries at most one argument, and a dynamic entry none");
        return false;
    }

    const bool itself = entry.component == kObjectItself;
    const ComponentType* type = itself ? nullptr : TypeRegistry::Global().Find(entry.component);
    if (!itself && !type) {
        ctx.Error("unknown component type '" + entry.component + "'");
        return false;
    }
    auto takes = [&](ValueKind kind) {
        return itself ? entry.operation == "SetActive" && kind == ValueKind::Bool
                      : type->FindOperation(entry.operation, kind) != nullptr;
    };
    dynamic = forcedDynamic ||
              (raisedKind != ValueKind::None && argCount == 0 && !takes(ValueKind::None) && takes(raisedKind));
    const ValueKind needed = dynamic ? raisedKind : argKind;
    if (!takes(needed)) {
        if (itself) ctx.Error("GameObject has only the operation 'SetActive' taking a bool");
        else
            ctx.Error(entry.component + " has no operation '" + entry.operation + "' taking " +
                      (needed == ValueKind::None ? std::string("no argument") : "a " + std::string(KindName(needed))));
        return false;
    }

    bool isNull = false;
    std::string reference = ReferenceText(e["target"], ctx, isNull);
    if (isNull) {
        ctx.Error("an event entry needs a target object");
        return false;
    }
    if (reference.empty()) return false;  // ReferenceText reported it
    EventEntry* target = &entry;
    ctx.Defer([target, reference, type](LoadContext& c) {
        GameObject* object = ResolveReference(c, reference);
        if (!object) return;
        if (type && !type->findOn(*object)) {
            c.Error("target '" + reference + "' has no " + type->name);
            return;
        }
        target->target = object;
    });
    return ok;
}

void InvokeEventEntry(const EventEntry& entry, const Value& argument) {
    GameObject* target = entry.target.Get();
    if (!target) {
        Log::Warning("Event entry " + entry.component + "." + entry.operation + " skipped: its target is gone");
        return;
    }
    if (entry.component == kObjectItself) {
        if (const bool* show = std::get_if<bool>(&argument)) target->SetActive(*show);
        return;
    }
    const ComponentType* type = TypeRegistry::Global().Find(entry.component);
    const OperationInfo* op = type ? type->FindOperation(entry.operation, KindOf(argument)) : nullptr;
    Component* component = type ? type->findOn(*target) : nullptr;
    if (!op || !component) {
        Log::Warning("Event entry " + entry.component + "." + entry.operation + " skipped: '" + target->name +
                     "' has no such component or operation");
        return;
    }
    op->call(*component, argument);
}

}  // namespace engine
