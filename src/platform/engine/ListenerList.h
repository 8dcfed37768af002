#pragma once
// The listeners code adds to an event list (EventList, ValueEventList).
// A listener is bound to an owner, the object or component whose code it
// runs: once the owner is destroyed the listener is never called again and
// is dropped from the list. A listener added without an owner lives as long
// as the list; keep that for code that holds no scene object (tests, tools).
#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Call = std::function<void(Args...)>;

    int Add(const Object& owner, Call call) { return Push(Ref<const Object>(owner), true, std::move(call)); }
    int Add(Call call) { return Push({}, false, std::move(call)); }
    void Remove(int id) {
        std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
    }
    void Clear() { listeners.clear(); }
    // Listeners that may still be called.
    int Count() const {
        DropOrphans();
        return static_cast<int>(listeners.size());
    }

    // Calls the listeners present now, in the order they were added; one may
    // add or remove listeners or destroy an owner, so each owner is checked
    // just before its listener runs.
    void CallAll(Args... args) const {
        DropOrphans();
        if (listeners.empty()) return;
        std::vector<Listener> present(listeners);
        for (const Listener& l : present)
            if (l.Live()) l.call(args...);
    }

private:
    struct Listener {
        int id;
        Ref<const Object> owner;
        bool bound;
        Call call;
        bool Live() const { return !bound || owner; }
    };

    int Push(Ref<const Object> owner, bool bound, Call call) {
        DropOrphans();
        const int id = nextId++;
        listeners.push_back(Listener{id, std::move(owner), bound, std::move(call)});
        return id;
    }
    // A destroyed owner's listeners (and what they captured) go at the next use of the list.
    void DropOrphans() const {
        std::erase_if(listeners, [](const Listener& l) { return !l.Live(); });
    }

    mutable std::vector<Listener> listeners;
    int nextId = 1;
};

}  // namespace engine
