#pragma once
// A designer-set event list: ordered entries, each calling one registered
// operation of a component on a target object with at most one constant
// argument, then the listeners code added at run time. Raising it takes no
// argument. RemoveAllListeners removes only the code-added listeners. An
// entry whose component is "GameObject" calls SetActive(bool) on the target
// object itself, so designers can show and hide objects.
#include <functional>
#include <string>
#include <vector>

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
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners;
    int nextListenerId = 1;
};

}  // namespace engine
