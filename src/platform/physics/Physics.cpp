#include "platform/physics/Physics.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Returns null after logging when no world is current, so callers must test the result. `what` is
// the name shown in the log.
PhysicsWorld* Current(const char* what) {
    World* world = World::Current();
    if (!world) {
        Log::Error(std::string(what) + ": no world is running");
        return nullptr;
    }
    return &world->System<PhysicsWorld>();
}

QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) { return QueryFilter{layerMask, triggers}; }

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current("Physics.Raycast");
    // The && stops at a null world, so the result is then false.
    return physics && physics->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current("Physics.Raycast");
    // Without a world `hit` keeps whatever the caller had in it, so read it only after a true
    // result.
    return physics && physics->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    if (PhysicsWorld* physics = Current("Physics.RaycastAll"))
        physics->RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current("Physics.SphereCast");
    return physics && physics->SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                            QueryTriggerInteraction triggers) {
    results.clear();
    if (PhysicsWorld* physics = Current("Physics.OverlapSphere"))
        physics->OverlapSphere(center, radius, Filter(layerMask, triggers), results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current("Physics.CheckSphere");
    return physics && physics->CheckSphere(center, radius, Filter(layerMask, triggers));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* physics = Current("Physics.IgnoreLayerCollision"))
        physics->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* physics = Current("Physics.GetIgnoreLayerCollision");
    // False can also mean that no world is running or that a layer is out of range.
    return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() {
    PhysicsWorld* physics = Current("Physics.gravity");
    // The fallback is a fixed vector, not the gravity last set on an earlier world.
    return physics ? physics->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& value) {
    if (PhysicsWorld* physics = Current("Physics.SetGravity")) physics->SetGravity(value);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* physics = Current("Physics.queriesHitTriggers");
    // Without a world this gives true, the value a new PhysicsWorld starts with.
    return !physics || physics->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* physics = Current("Physics.SetQueriesHitTriggers")) physics->SetQueriesHitTriggers(value);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = Current("Physics.SyncTransforms")) physics->SyncTransforms();
}

}  // namespace engine
