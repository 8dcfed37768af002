#include "platform/ui/ValueEventList.h"

#include <string>

#include "platform/engine/EventEntries.h"
#include "platform/engine/GameObject.h"

namespace engine {

void InvokeValueEventEntries(const std::vector<ValueEventEntry>& entries, const Value& raised) {
    for (const ValueEventEntry& entry : entries) InvokeEventEntry(entry.call, entry.dynamic ? raised : entry.call.argument);
}

void ReadValueEventEntries(const Json& json, std::vector<ValueEventEntry>& entries, ValueKind kind, LoadContext& ctx) {
    if (!json.is_array()) {
        ctx.Error("an event list is an array of {target, component, operation[, dynamic|int|float|bool|string|object]}");
        return;
    }
    entries.clear();
    entries.resize(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        ReadEventEntry(json[i], entries[i].call, kind, entries[i].dynamic, ctx);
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
