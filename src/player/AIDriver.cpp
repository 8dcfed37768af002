#include "player/AIDriver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/VehicleRecord.h"

namespace game {

using namespace engine;

void AIDriver::Start() {
    if (isPoliceCar) return;
    // A parked car stands empty.
    if (VehicleRecord* record = transform().root().gameObject().GetComponent<VehicleRecord>(); record && record->parked)
        return;
    const auto& list = world().random.Range(0, 2) == 1 ? female : male;
    if (list.empty()) return;
    GameObject* figure = list[world().random.Range(0, static_cast<int>(list.size()))].Get();
    if (!figure) return;
    figure->SetActive(true);
    Transform* figureParent = figure->transform().parent();
    if (!figureParent) return;
    if (VehicleRecord* record = figureParent->root().gameObject().GetComponent<VehicleRecord>())
        record->driver = figure;
}

}  // namespace game
