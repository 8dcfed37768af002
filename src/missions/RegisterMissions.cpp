#include "missions/RegisterMissions.h"

#include "missions/DelayTriggerEvent.h"
#include "missions/EnableDisableEvents.h"
#include "missions/TriggerEvent.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterMissionComponents(engine::TypeRegistry& registry) {
    registry.Register<TriggerEvent>("TriggerEvent")
        .Field("checkParentTagInstead", &TriggerEvent::checkParentTagInstead)
        .Field("tagg", &TriggerEvent::tagg)
        .Field("parentTagg", &TriggerEvent::parentTagg)
        .Field("OnEnterTrigger", &TriggerEvent::OnEnterTrigger)
        .Field("OnExitTrigger", &TriggerEvent::OnExitTrigger);
    registry.Register<DelayTriggerEvent>("DelayTriggerEvent")
        .Field("delayEvent", &DelayTriggerEvent::delayEvent)
        .Operation("CallAfterDelay", &DelayTriggerEvent::CallAfterDelay);
    registry.Register<EnableDisableEvents>("EnableDisableEvents")
        .Field("OnObjectEnable", &EnableDisableEvents::OnObjectEnable)
        .Field("OnObjectDisable", &EnableDisableEvents::OnObjectDisable);
}

}  // namespace game
