/*
 * Holds the driving flag and control mode for the whole process, and exposes the flag by name
 * through a getter and a setter.
 */
#include "platform/packages/vehicles/VehicleControls.h"

#include "platform/engine/ProcessFlags.h"
#include "platform/engine/World.h"

namespace engine {

bool VehicleControls::drivingFlag = false;
VehicleControlMode VehicleControls::controlMode = VehicleControlMode::Touch;

void VehicleControls::RegisterFlags() {
    ProcessFlags::Register("Vehicle.drivingFlag", [] { return drivingFlag; }, [](bool v) { drivingFlag = v; });
    // Repeats the initial values above; change both together.
    World::AddProcessResetHook([] {
        drivingFlag = false;
        controlMode = VehicleControlMode::Touch;
    });
}

}  // namespace engine
