#pragma once
// Raises event lists when a collider of the right tag enters or leaves this
// object's trigger volume: the collider's own object, or with
// checkParentTagInstead the root of its hierarchy.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace game {

class TriggerEvent : public engine::Component {
public:
    bool checkParentTagInstead = false;
    std::string tagg = "Player";
    std::string parentTagg = "Player";
    engine::EventList OnEnterTrigger;
    engine::EventList OnExitTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Matches(engine::Collider& other) const;
};

}  // namespace game
