#pragma once
// One point of a traffic lane chain, on the centre line of a road. Chains run
// previous -> next; a chain's first node has no previous node and its last no
// next node. Where a chain ends at an intersection, `links` names the end
// nodes of the other chains that meet there (the way on across the junction).
// On a "TwoWay" node traffic runs both ways, each lane `widthDistance` metres
// to the side of the node; any other mode is one way, from previous to next.
//
// The object carries a small trigger collider on the "LaneNode" layer
// (LaneNode::Layer) so a sphere overlap finds it; the layer collides with
// nothing, so vehicles passing through cost no contact work. The LaneGraph of
// the world indexes every enabled node: prefer it to scene searches.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class LaneNode : public Component {
public:
    static constexpr int Layer = 9;
    static constexpr const char* LayerName = "LaneNode";
    static constexpr const char* TwoWay = "TwoWay";
    static constexpr const char* OneWay = "OneWay";

    Ref<LaneNode> previousNode;
    Ref<LaneNode> nextNode;
    float widthDistance = 1.75f;  // metres from the node to the middle of a lane
    std::string mode = TwoWay;
    std::vector<Ref<LaneNode>> links;  // other chains' end nodes at this intersection

    bool IsTwoWay() const { return mode == TwoWay; }
    // The chain ends here going next-ward / previous-ward.
    bool IsChainStart() const { return !previousNode; }
    bool IsChainEnd() const { return !nextNode; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
