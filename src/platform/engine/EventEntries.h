#pragma once
// One event-list entry, read from a scene file and called: the single reader
// and caller behind EventList and ValueEventList.
#include "platform/engine/EventList.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Value.h"

namespace engine {

// Reads one entry {target, component, operation[, int|float|bool|string|object][, dynamic]}.
// `raisedKind` is the kind of value the list is raised with (None for a plain
// list); `dynamic` comes back true for an entry that takes the raised value.
// Reports every fault to `ctx`; false when the entry is unusable.
bool ReadEventEntry(const Json& json, EventEntry& entry, ValueKind raisedKind, bool& dynamic, LoadContext& ctx);

// Calls the entry's operation with `argument`; an entry whose target is gone or
// lacks the component is skipped with a warning.
void InvokeEventEntry(const EventEntry& entry, const Value& argument);

}  // namespace engine
