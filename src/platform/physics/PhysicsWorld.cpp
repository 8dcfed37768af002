#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/bullet/ActionHook.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"
#include "platform/physics/bullet/SceneQueries.h"

namespace engine {
namespace {

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer <= 31) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& gameWorld)
    : world(gameWorld),
      scene(std::make_unique<PhysicsScene>(gameWorld)),
      queries(std::make_unique<SceneQueries>(*scene)) {}

// Defaulted here because the header only forward-declares the two types that the unique_ptrs
// delete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { scene->Step(dt); }

void PhysicsWorld::CollectSolidBoxes(std::vector<SolidBox>& out) const {
    // Every box on an active object, also those whose OnEnable is still to
    // come in the same load, as a bake during that load expects.
    for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>()) {
        if (!box->IsActiveAndEnabled() || box->isTrigger()) continue;
        out.push_back(SolidBox{box, box->transform().localToWorldMatrix(), box->center(), box->size()});
    }
}

void PhysicsWorld::AddAction(PhysicsAction& action) {
    if (!actions) actions = std::make_unique<ActionHook>(scene->Dynamics());
    actions->Add(action);
}

void PhysicsWorld::RemoveAction(PhysicsAction& action) {
    if (actions) actions->Remove(action);
}

bool PhysicsWorld::ValidRay(const char* what, const Vector3& origin, const Vector3& direction,
                            float maxDistance) const {
    if (!bullet::IsFinite(origin)) {
        Log::Error(std::string(what) + ": the origin is not a finite point");
        return false;
    }
    // The limit applies to the squared length, so a direction shorter than about 1e-6 counts as
    // zero: (0, 0, 1e-7) gives 1e-14 and is refused before anyone normalises it.
    if (!bullet::IsFinite(direction) || math::SqrLength(direction) < 1e-12f) {
        Log::Error(std::string(what) + ": the direction is zero or not finite");
        return false;
    }
    // NaN fails every ordered comparison, so without this test the last line would turn it down
    // with no log message.
    if (std::isnan(maxDistance)) {
        Log::Error(std::string(what) + ": maxDistance is not a number");
        return false;
    }
    // A negative distance is refused silently, while zero and infinity pass.
    return maxDistance >= 0;
}

namespace {
// Settles the trigger choice for one query: Collide gives true and Ignore gives false whatever the
// world's setting, and UseGlobal copies `hitTriggers`.
QueryContext ContextOf(const QueryFilter& filter, bool hitTriggers) {
    QueryContext q;
    q.layerMask = filter.layerMask;
    q.hitTriggers = filter.triggers == QueryTriggerInteraction::Collide ||
                    (filter.triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
    return q;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, RaycastHit* hit) {
    if (!ValidRay("Physics.Raycast", origin, direction, maxDistance)) return false;
    // The query gets a unit direction and an unchanged distance, so (0, 0, 5) and (0, 0, 1) with
    // maxDistance 10 make the same cast.
    return queries->Raycast(origin, math::Normalize(direction), maxDistance, ContextOf(filter, hitTriggers), hit);
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              const QueryFilter& filter, std::vector<RaycastHit>& out) {
    // Cleared before the checks, so a refused cast leaves no hits from an earlier call in the
    // list.
    out.clear();
    if (!ValidRay("Physics.RaycastAll", origin, direction, maxDistance)) return;
    queries->RaycastAll(origin, math::Normalize(direction), maxDistance, ContextOf(filter, hitTriggers), out);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              const QueryFilter& filter, RaycastHit* hit) {
    if (!ValidRay("Physics.SphereCast", origin, direction, maxDistance)) return false;
    if (!std::isfinite(radius) || radius < 0) {
        Log::Error("Physics.SphereCast: radius " + std::to_string(radius) + " is not zero or positive");
        return false;
    }
    return queries->SphereCast(origin, radius, math::Normalize(direction), maxDistance,
                               ContextOf(filter, hitTriggers), hit);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!bullet::IsFinite(center)) {
        Log::Error("Physics.OverlapSphere: the centre is not a finite point");
        return;
    }
    if (!std::isfinite(radius) || radius < 0) {
        Log::Error("Physics.OverlapSphere: radius " + std::to_string(radius) + " is not zero or positive");
        return;
    }
    queries->OverlapSphere(center, radius, ContextOf(filter, hitTriggers), out);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, const QueryFilter& filter) {
    OverlapSphere(center, radius, filter, checkScratch);
    const bool any = !checkScratch.empty();
    checkScratch.clear();
    return any;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The || stops at the first bad layer, so when both are out of range only layerA is logged.
    if (!ValidLayer(layerA, "Physics.IgnoreLayerCollision") || !ValidLayer(layerB, "Physics.IgnoreLayerCollision"))
        return;
    scene->SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA, "Physics.GetIgnoreLayerCollision") ||
        !ValidLayer(layerB, "Physics.GetIgnoreLayerCollision"))
        return false;
    return scene->Layers().Ignores(layerA, layerB);
}

Vector3 PhysicsWorld::gravity() const { return bullet::ToGlm(scene->Gravity()); }

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!bullet::IsFinite(value)) {
        Log::Error("Physics.gravity: the value is not finite; gravity is unchanged");
        return;
    }
    scene->SetGravity(bullet::ToBt(value));
}

void PhysicsWorld::SyncTransforms() { scene->SyncQueued(); }

}  // namespace engine
