#pragma once
// An event list raised with a value (a slider's float, a toggle's bool).
// Designer entries either carry their own constant argument, like any event
// list entry, or are "dynamic": they call an operation taking the value's
// kind with the value that was raised. In a file, an entry without argument
// is dynamic when its operation has no argument-less form but takes the
// value's kind; "dynamic": true makes it dynamic explicitly. Code listeners
// receive the value. RemoveAllListeners removes only code-added listeners.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EventList.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Value.h"

namespace engine {

struct ValueEventEntry {
    EventEntry call;
    bool dynamic = false;
};

void InvokeValueEventEntries(const std::vector<ValueEventEntry>& entries, const Value& raised);
void ReadValueEventEntries(const Json& json, std::vector<ValueEventEntry>& entries, ValueKind kind, LoadContext& ctx);
Json WriteValueEventEntries(const std::vector<ValueEventEntry>& entries);
void CopyValueEventEntries(const std::vector<ValueEventEntry>& from, std::vector<ValueEventEntry>& to,
                           const RefRemap& remap);

template <class T>
class ValueEventList {
public:
    static constexpr ValueKind kind = std::is_same_v<T, bool> ? ValueKind::Bool : ValueKind::Float;
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float>, "value event lists carry a float or a bool");

    std::vector<ValueEventEntry> entries;

    // Entries in order, then the listeners present when it was raised.
    void Invoke(T value) const {
        InvokeValueEventEntries(entries, Value(value));
        listeners.CallAll(value);
    }
    // Bound to `owner` as EventList's listeners are (ListenerList.h).
    int AddListener(const Object& owner, std::function<void(T)> listener) {
        return listeners.Add(owner, std::move(listener));
    }
    int AddListener(std::function<void(T)> listener) { return listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }
    int ListenerCount() const { return listeners.Count(); }

private:
    ListenerList<T> listeners;
};

using FloatEvent = ValueEventList<float>;
using BoolEvent = ValueEventList<bool>;

template <class T>
struct FieldCodec<ValueEventList<T>> {
    static std::string TypeName() { return std::is_same_v<T, bool> ? "BoolEvent" : "FloatEvent"; }
    static void Read(const Json& json, ValueEventList<T>& value, LoadContext& ctx) {
        ReadValueEventEntries(json, value.entries, ValueEventList<T>::kind, ctx);
    }
    static Json Write(const ValueEventList<T>& value) { return WriteValueEventEntries(value.entries); }
    static void Copy(const ValueEventList<T>& from, ValueEventList<T>& to, const RefRemap& remap) {
        CopyValueEventEntries(from.entries, to.entries, remap);
    }
};

}  // namespace engine
