#pragma once
// A designer-set event list: ordered entries, each calling one registered
// operation of a component on a target object with at most one constant
// argument, then the listeners code added at run time (bound to an owner:
// ListenerList.h). Raising it takes no argument. RemoveAllListeners removes
// only the code-added listeners. An
// entry whose component is "GameObject" calls SetActive(bool) on the target
// object itself, so designers can show and hide objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace engine {

class GameObject;

struct EventEntry {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string operation;
    Value argument;         // monostate: no argument
};

class EventList {
public:
    std::vector<EventEntry> entries;

    // Entries in order, then listeners in the order they were added. An entry
    // whose target is gone or lacks the component is skipped with a warning.
    void Invoke() const;
    // `owner` is the object or component whose code the listener runs; it is
    // never called once the owner is destroyed. Returns an id for RemoveListener.
    int AddListener(const Object& owner, std::function<void()> listener) {
        return listeners.Add(owner, std::move(listener));
    }
    // For code that holds no scene object (tests, tools).
    int AddListener(std::function<void()> listener) { return listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }
    int ListenerCount() const { return listeners.Count(); }

private:
    ListenerList<> listeners;
};

}  // namespace engine
