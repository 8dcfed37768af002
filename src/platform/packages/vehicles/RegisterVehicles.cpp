#include "platform/packages/vehicles/RegisterVehicles.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleControls.h"

namespace engine {

void RegisterVehicleComponents(TypeRegistry& registry) {
    VehicleControls::RegisterFlags();
    registry.Register<TrafficVehicle>("TrafficVehicle").Field("vehicleStatus", &TrafficVehicle::vehicleStatus);
}

}  // namespace engine
