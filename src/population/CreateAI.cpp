#include "population/CreateAI.h"

#include <algorithm>
#include <cmath>

#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "population/AICharacterControl.h"
#include "population/AIContoller.h"
#include "population/PoliceCar.h"
#include "population/city/CityNavAreas.h"

namespace game {

using namespace engine;

namespace {
constexpr int kWalkableMask = 1 << NavMesh::Walkable;
constexpr float kPoliceOnFootRadius = 30;
constexpr int kPoliceCarAttempts = 4;
constexpr float kRepositionRadius = 15;
constexpr float kRepositionSearch = 20;

Vector3 InsideSphere(Random& random, const Vector3& centre, float radius) {
    return centre + random.InsideUnitSphere() * radius;
}

bool AnyTagged(const std::vector<Collider*>& colliders, std::string_view a, std::string_view b = {}) {
    for (const Collider* c : colliders) {
        const GameObject& o = c->gameObject();
        if (o.CompareTag(a) || (!b.empty() && o.CompareTag(b))) return true;
    }
    return false;
}
}  // namespace

void CreateAI::Awake() { AICScript = AIContoller::manager.Get(); }

void CreateAI::OnEnable() {
    StopAllSequences();
    StartSequence("AlternateUpdate", AlternateUpdate());
}

void CreateAI::OnDisable() {
    StopAllSequences();
    creatingPolice = false;
}

void CreateAI::TickUpdate() { StartSequence("AlternateUpdate", AlternateUpdate()); }

Sequence CreateAI::AlternateUpdate() {
    for (;;) {
        if (Utils::isTutorialActive) co_await NextFrame();
        if (createVehicles) VehiclePass();
        if (Utils::isTutorialActive) co_await NextFrame();
        if (createHumans) HumanPass();
        co_await GameSeconds(kLoopInterval);
    }
}

GameObject* CreateAI::Player() const {
    GameStateManager* gsm = GameStateManager::Instance();
    return gsm ? gsm->player.Get() : nullptr;
}

bool CreateAI::VehicleWithin(const Vector3& point, float radius) const {
    Physics::OverlapSphere(point, radius, collidersNear);
    if (AnyTagged(collidersNear, "Vehicle")) return true;
    for (const Vector3& placed : placedThisPass)
        if (math::Distance(placed, point) <= radius) return true;
    return false;
}

void CreateAI::HumanPass() {
    AIContoller* registry = AIContoller::manager.Get();
    if (!registry || registry->currentHumans >= registry->maxHumans || registry->humansTemplates.empty()) return;
    if (humanIndex >= static_cast<int>(registry->humansTemplates.size())) humanIndex = 0;
    CeateAIHuman(registry->humansTemplates[static_cast<size_t>(humanIndex)]);
    humanIndex += 1;
    if (humanIndex >= static_cast<int>(registry->humansTemplates.size())) humanIndex = 0;
}

void CreateAI::CeateAIHuman(const std::string& AIHuman) {
    AIContoller* registry = AIContoller::manager.Get();
    if (!registry || AIHuman.empty()) return;
    Vector3 point = InsideSphere(world().random, transform().position(), kHumanRadius);
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(point, hit, kHumanRadius, kWalkableMask)) return;
    Physics::OverlapSphere(hit.position, kHumanClearance, collidersNear);
    if (AnyTagged(collidersNear, "Enemy", "Vehicle")) return;
    if (registry->currentHumans >= registry->maxHumans) return;
    registry->currentHumans += 1;
    world().InstantiateTemplate(AIHuman, hit.position, math::Identity());
}

void CreateAI::Update() {
    GameStateManager* gsm = GameStateManager::Instance();
    if (!gsm || gsm->wantedStars <= 0 || !createPolice) return;
    // An entry holds the slot even once its car is gone (blown up, or removed with its officer).
    if (!policeCars.empty()) return;
    Log::Info("Wanted: sending a police car");
    CreatePolice();
}

void CreateAI::CreatePolice() {
    if (creatingPolice) return;
    StartSequence("SpawnPoliceOfficerCar", SpawnPoliceOfficerCar());
}

Sequence CreateAI::SpawnPoliceOfficerCar() {
    creatingPolice = true;
    AIContoller* registry = AIContoller::manager.Get();
    bool done = registry ? CreateAIPoliceCar(registry->policeCar) : true;
    if (done) creatingPolice = false;
    co_return;
}

bool CreateAI::CreateAIPoliceCar(const std::string& AIPoliceCar) {
    GameObject* player = Player();
    if (!player || AIPoliceCar.empty()) return true;
    // The road point found near a random point within reach may lie farther
    // off than that: another is tried, a few times, and then the road point
    // nearest the player.
    const Vector3 target = player->transform().position();
    Vector3 at;
    Quaternion facing;
    bool found = false;
    for (int attempt = 0; attempt <= kPoliceCarAttempts && !found; ++attempt) {
        const Vector3 point =
            attempt < kPoliceCarAttempts ? InsideSphere(world().random, target, kPoliceCarRadius) : target;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(point, hit, kPoliceCarRadius, 1 << NavMesh::Road)) continue;
        at = hit.position;
        facing = PoliceCarStart(at, target);
        found = math::Distance(at * Vector3(1, 0, 1), target * Vector3(1, 0, 1)) <= kPoliceCarRadius;
    }
    if (!found) return true;
    GameObject* car = world().InstantiateTemplate(AIPoliceCar, at, facing);
    if (!car) return true;
    if (PoliceCar* police = car->GetComponent<PoliceCar>()) police->SetChaseTarget(&player->transform());
    policeCars.emplace_back(car);
    return true;
}

Quaternion CreateAI::PoliceCarStart(Vector3& at, const Vector3& player) const {
    // The way on to the player: the first leg of the car's route to the road
    // by him, or straight at him where there is none.
    Vector3 way = player - at;
    NavMeshHit near;
    NavMeshPath route;
    if (NavMesh::SamplePosition(player, near, kPoliceRouteSearch, CityNavAreas::Carriageway()) &&
        NavMesh::CalculatePath(at, near.position, CityNavAreas::Carriageway(), route))
        for (const Vector3& corner : route.corners)
            if (math::Distance(corner * Vector3(1, 0, 1), at * Vector3(1, 0, 1)) > 1) {
                way = corner - at;
                break;
            }
    way.y = 0;
    // Along the lane there, in its right-hand half for that way on a two-way
    // road, rather than across it or at its kerb.
    const LaneGraph* graph = LaneGraph::Of(world());
    const LaneNode* node = graph ? graph->Nearest(at, kPoliceLaneSearch) : nullptr;
    if (!node) return math::SqrLength(way) > 1e-4f ? math::LookRotation(math::Normalize(way)) : math::Identity();
    const Vector3 nodeAt = node->transform().position();
    Vector3 axis = node->nextNode ? node->nextNode->transform().position() - nodeAt
                 : node->previousNode ? nodeAt - node->previousNode->transform().position()
                                      : way;
    axis.y = 0;
    if (math::SqrLength(axis) < 1e-4f) return math::Identity();
    axis = math::Normalize(axis);
    if (math::Dot(axis, way) < 0) axis = -axis;
    const Vector3 right(axis.z, 0, -axis.x);
    float across = math::Dot(at - nodeAt, right);
    across = node->IsTwoWay() ? node->widthDistance
                              : math::Clamp(across, -0.5f * node->widthDistance, 0.5f * node->widthDistance);
    Vector3 onLane = nodeAt + axis * math::Dot(at - nodeAt, axis) + right * across;
    at = Vector3(onLane.x, at.y, onLane.z);
    return math::LookRotation(axis);
}

bool CreateAI::CreateAIHumanPolice(const std::string& AIHumanPolice) {
    GameObject* player = Player();
    if (!player || AIHumanPolice.empty()) return true;
    Vector3 point = InsideSphere(world().random, player->transform().position(), kPoliceOnFootRadius);
    NavMeshHit hit;
    const int mask = (1 << NavMesh::Walkable) | (1 << NavMesh::NotWalkable);
    if (!NavMesh::SamplePosition(point, hit, kPoliceOnFootRadius, mask)) return true;
    Physics::OverlapSphere(hit.position, kPoliceOnFootRadius, collidersNear);
    if (AnyTagged(collidersNear, "Enemy")) return false;
    GameObject* officer = world().InstantiateTemplate(AIHumanPolice, hit.position, math::Identity());
    if (!officer) return true;
    if (AICharacterControl* control = officer->GetComponent<AICharacterControl>())
        control->target = &player->transform();
    policeOfficers.emplace_back(officer);
    return true;
}

void CreateAI::SpawnPoliceOfficerInPoliceCar(const Vector3& pos, const Quaternion& rot, PoliceCar& car) {
    AIContoller* registry = AIContoller::manager.Get();
    if (!registry || registry->police.empty()) return;
    GameObject* officer = world().InstantiateTemplate(registry->police, pos, rot);
    if (!officer) return;
    if (AICharacterControl* control = officer->GetComponent<AICharacterControl>()) {
        if (GameObject* player = Player()) control->target = &player->transform();
        control->policeCar = &car.gameObject();
    }
    car.StripDriving();
    policeOfficers.emplace_back(officer);
}

void CreateAI::AddPolice(GameObject* policeCar) {
    if (policeCar) policeCars.emplace_back(policeCar);
}

void CreateAI::RemovePolice(GameObject* officer) {
    StartSequence("RemovePoliceOfficerFromList", RemovePoliceOfficerFromList(Ref<GameObject>(officer)));
}

Sequence CreateAI::RemovePoliceOfficerFromList(Ref<GameObject> officer) {
    co_await GameSeconds(kPoliceSlotDelay);
    // The body was removed long before: the entry is known by its target, not by what it reads now.
    auto held = std::find_if(policeOfficers.begin(), policeOfficers.end(),
                             [&officer](const Ref<GameObject>& r) { return r.SameTarget(officer); });
    if (held == policeOfficers.end()) co_return;
    policeOfficers.erase(held);
    if (!policeCars.empty()) policeCars.erase(policeCars.begin());
}

void CreateAI::ForgetOfficer(const GameObject& officer) {
    std::erase_if(policeOfficers, [&officer](const Ref<GameObject>& r) { return r.Get() == &officer; });
}

void CreateAI::RepositionHuman(GameObject* h) {
    Log::Info("Repositioning");
    if (!h) return;
    Vector3 point = InsideSphere(world().random, Vector3(0), kRepositionRadius);
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, hit, kRepositionSearch, kWalkableMask)) h->transform().SetPosition(hit.position);
}

Vector3 CreateAI::GetRandomTargetPoint() {
    if (boundsSize < 0) {
        float inf = std::numeric_limits<float>::infinity();
        minBoundsPoint = Vector3(inf);
        maxBoundsPoint = Vector3(-inf);
        for (const Vector3& v : NavMesh::CalculateTriangulation().vertices) {
            minBoundsPoint = glm::min(minBoundsPoint, v);
            maxBoundsPoint = glm::max(maxBoundsPoint, v);
        }
        boundsSize = math::Distance(minBoundsPoint, maxBoundsPoint);
    }
    if (!std::isfinite(boundsSize)) return Vector3(0);  // no mesh: nothing to draw from
    Random& r = world().random;
    return Vector3(r.Range(minBoundsPoint.x, maxBoundsPoint.x), r.Range(minBoundsPoint.y, maxBoundsPoint.y),
                   r.Range(minBoundsPoint.z, maxBoundsPoint.z));
}

}  // namespace game
