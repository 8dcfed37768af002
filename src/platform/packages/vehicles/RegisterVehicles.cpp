#include "platform/packages/vehicles/RegisterVehicles.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/physics/LayerMask.h"

namespace engine {

void RegisterVehicleComponents(TypeRegistry& registry) {
    VehicleControls::RegisterFlags();
    // After the physics reset of the layer names, so each world has the layer.
    World::AddProcessResetHook([] { LayerMask::SetLayerName(LaneNode::Layer, LaneNode::LayerName); });

    registry.Register<TrafficVehicle>("TrafficVehicle").Field("vehicleStatus", &TrafficVehicle::vehicleStatus);
    registry.Register<LaneNode>("LaneNode")
        .Field("previousNode", &LaneNode::previousNode)
        .Field("nextNode", &LaneNode::nextNode)
        .Field("widthDistance", &LaneNode::widthDistance)
        .Field("mode", &LaneNode::mode)
        .Field("links", &LaneNode::links);
}

}  // namespace engine
