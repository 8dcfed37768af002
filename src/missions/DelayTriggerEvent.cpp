#include "missions/DelayTriggerEvent.h"

namespace game {

void DelayTriggerEvent::CallAfterDelay(float delay) { StartSequence("CallAfterDelay", RaiseAfter(delay)); }

engine::Sequence DelayTriggerEvent::RaiseAfter(float delay) {
    co_await engine::GameSeconds(delay);
    delayEvent.Invoke();
}

}  // namespace game
