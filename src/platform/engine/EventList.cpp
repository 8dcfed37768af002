#include "platform/engine/EventList.h"

#include "platform/engine/EventEntries.h"

namespace engine {

void EventList::Invoke() const {
    for (const auto& entry : entries) InvokeEventEntry(entry, entry.argument);
    if (listeners.empty()) return;
    // A listener may add or remove listeners: call the ones present now.
    std::vector<std::function<void()>> calls;
    calls.reserve(listeners.size());
    for (const auto& l : listeners) calls.push_back(l.call);
    for (auto& call : calls) call();
}

int EventList::AddListener(std::function<void()> listener) {
    int id = nextListenerId++;
    listeners.push_back(Listener{id, std::move(listener)});
    return id;
}

void EventList::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
