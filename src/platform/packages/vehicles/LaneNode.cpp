#include "platform/packages/vehicles/LaneNode.h"

#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneGraph.h"

namespace engine {

void LaneNode::OnEnable() { world().System<LaneGraph>().Add(*this); }

void LaneNode::OnDisable() {
    if (LaneGraph* graph = world().FindSystem<LaneGraph>()) graph->Remove(*this);
}

}  // namespace engine
