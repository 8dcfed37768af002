#pragma once
// Joins the lane chains of two area scenes where a road crosses from one into
// the other. Each area puts one on the end node of its chain at the border
// (the city builder at the outskirt road's outer end, the off-road scene file
// at its road's start), both with the same `border` name. While both areas
// are loaded the two end nodes link to each other in place of their
// turn-around, so traffic drives on from one area into the other; when either
// is disabled (its area streams out) the links go and each end turns round
// again, so no car is left facing a lane that is gone.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class LaneNode;
}

namespace game {

class LaneBorderLink : public engine::Component {
public:
    LaneBorderLink() = default;
    explicit LaneBorderLink(std::string borderName) : border(std::move(borderName)) {}

    std::string border;
    engine::Ref<engine::LaneNode> node;  // the chain end; empty: the LaneNode on this object

    // Run time: the other area's end this one is joined to.
    engine::Ref<LaneBorderLink> partner;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::LaneNode* EndNode();
    void Attach(LaneBorderLink& other);
    void Detach(const engine::LaneNode* other);
    bool heldTurnAround = false;  // the end's link to itself, taken out while joined
};

}  // namespace game
