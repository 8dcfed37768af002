#pragma once
// The vehicle package's record on every drivable or traffic vehicle: who is
// in it. Driving, health and the AI driver grow on this record.
#include "platform/engine/Component.h"
#include "platform/packages/vehicles/VehicleStatus.h"

namespace engine {

class TrafficVehicle : public Component {
public:
    VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
};

}  // namespace engine
