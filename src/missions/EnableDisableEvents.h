#pragma once
// Raises event lists each time its object is shown or hidden.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace game {

class EnableDisableEvents : public engine::Component {
public:
    engine::EventList OnObjectEnable;
    engine::EventList OnObjectDisable;
    void OnEnable() override { OnObjectEnable.Invoke(); }
    void OnDisable() override { OnObjectDisable.Invoke(); }
};

}  // namespace game
