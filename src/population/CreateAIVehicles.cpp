// The spawner's traffic: vehicles on lane nodes in the ring around the view.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "population/AIContoller.h"
#include "population/CreateAI.h"
#include "population/DestroyWhenFar.h"
#include "population/TrafficPlacement.h"

namespace game {

using namespace engine;

namespace {
constexpr float kRayLift = 0.5f;
}  // namespace

void CreateAI::VehiclePass() {
    AIContoller* registry = AIContoller::manager.Get();
    if (!registry || registry->currentVehicles >= registry->maxVehicles || registry->vehiclesTemplates.empty()) return;
    placedThisPass.clear();
    const Vector3 here = transform().position();
    Physics::OverlapSphere(here, kNodeSearch, nodesNear, nodeMask, QueryTriggerInteraction::Collide);
    for (Collider* c : nodesNear) {
        float distance = math::Distance(c->transform().position(), here);
        if (distance <= kRingInner || distance > kRingOuter) continue;
        if (LaneNode* node = c->gameObject().GetComponent<LaneNode>()) InstantiateVehicle(*node);
    }
}

void CreateAI::InstantiateVehicle(LaneNode& CurrentNode) {
    AIContoller* registry = AIContoller::manager.Get();
    if (!registry || registry->vehiclesTemplates.empty()) return;
    const Vector3 at = CurrentNode.transform().position();
    bool free = !VehicleWithin(at, offsetDistance);
    const auto& templates = registry->vehiclesTemplates;
    if (vehicleIndex >= static_cast<int>(templates.size())) vehicleIndex = 0;
    AIVehicle = templates[static_cast<size_t>(vehicleIndex)];
    vehicleIndex = (vehicleIndex + 1) % static_cast<int>(templates.size());
    if (AIVehicle.empty() || !free || registry->currentVehicles >= registry->maxVehicles) return;
    RaycastHit hit;
    // From a little above the node: lane nodes sit a hair over the road, and a
    // ray starting that close to a large box can start inside its margin.
    if (!Physics::Raycast(at + math::Up * kRayLift, -math::Up, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore))
        return;
    GameObject* car = world().InstantiateTemplate(AIVehicle, hit.point + math::Up * kVehicleLift, math::Identity());
    if (!car) return;
    registry->currentVehicles += 1;
    car->name = "AIVehicle";
    AiVehicleCreated = car;
    // Traffic removes itself when far, whichever template it came from.
    DestroyWhenFar* far = car->GetComponent<DestroyWhenFar>();
    if (!far) far = car->AddComponent<DestroyWhenFar>();
    far->vehicle = true;
    far->myRoot = car;
    TrafficPlacement placement = TrafficPlacement::For(CurrentNode, world().random);
    randomWay = placement.randomWay;
    placement.ApplyTo(*car);
    placedThisPass.push_back(car->transform().position());
}

}  // namespace game
