#include "core/Patch.h"

#include "core/SceneStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/packages/vehicles/TrafficVehicle.h"

namespace game {

using namespace engine;

void Patch::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    bool player = object.CompareTag("Player");
    if (!player && object.CompareTag("Vehicle")) {
        // The collider may sit on a part below the vehicle's root, so the component is searched
        // for upwards. Only a vehicle with Player status counts; otherwise passing traffic would
        // switch the scenes.
        TrafficVehicle* vehicle = object.GetComponentInParent<TrafficVehicle>();
        player = vehicle && vehicle->vehicleStatus == VehicleStatus::Player;
    }
    if (!player) return;
    if (SceneStateManager* scenes = SceneStateManager::Instance()) scenes->LoadScene(sceneName1);
    StartSequence("UnloadScene", UnloadScene());
}

Sequence Patch::UnloadScene() {
    co_await GameSeconds(0.1f);
    if (SceneStateManager* scenes = SceneStateManager::Instance()) scenes->UnLoadScene(sceneName2);
}

}  // namespace game
