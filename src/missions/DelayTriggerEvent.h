#pragma once
// Raises its event list after a delay in game time; each call waits on its own.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Sequence.h"

namespace game {

class DelayTriggerEvent : public engine::Component {
public:
    engine::EventList delayEvent;
    void CallAfterDelay(float delay);

private:
    engine::Sequence RaiseAfter(float delay);
};

}  // namespace game
