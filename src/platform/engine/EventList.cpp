#include "platform/engine/EventList.h"

#include "platform/engine/EventEntries.h"

namespace engine {

void EventList::Invoke() const {
    for (const auto& entry : entries) InvokeEventEntry(entry, entry.argument);
    listeners.CallAll();
}

}  // namespace engine
