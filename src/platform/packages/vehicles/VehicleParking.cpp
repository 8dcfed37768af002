#include "platform/packages/vehicles/VehicleParking.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/VehicleRecord.h"

namespace engine {

void VehicleParking::Update() {
    if (!parked) Park();
}

bool VehicleParking::Park() {
    if (parked) return true;
    if (templates.empty() || spotCount <= 0) return false;
    if (!world().Find(spotName + "1")) return false;
    for (int i = 1; i <= spotCount; ++i) {
        GameObject* spot = world().Find(spotName + std::to_string(i));
        if (!spot) {
            Log::Warning("VehicleParking: no parking spot '" + spotName + std::to_string(i) + "'");
            continue;
        }
        const std::string& name = templates[(i - 1) % templates.size()];
        Transform& at = spot->transform();
        GameObject* vehicle =
            world().InstantiateTemplate(name, at.position() + Vector3(0, 0.3f, 0), at.rotation());
        if (!vehicle) continue;
        vehicle->name = "Parked " + name + " " + std::to_string(i);
        if (VehicleRecord* record = vehicle->GetComponent<VehicleRecord>()) record->parked = true;
    }
    parked = true;
    return true;
}

}  // namespace engine
