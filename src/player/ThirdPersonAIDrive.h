#pragma once
// Places the player at a vehicle's door handle (touch controls): the
// locomotion's Teleport, then `OnReachingHandle`, which designers bind to
// DriveVehicle.GetIntoCarByAIAssist.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace game {

class ThirdPersonAIDrive : public engine::Component {
public:
    engine::EventList OnReachingHandle;

    void GetToHandle(engine::Transform* handleTrigger);
};

}  // namespace game
