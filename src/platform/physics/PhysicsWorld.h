#pragma once
// The physics of one World, on Bullet. Joins the frame as a WorldSystem: each
// fixed step, after the components' FixedUpdate, it brings the simulation in
// step with the scene, advances it by one fixed step, writes the dynamic
// bodies' poses back and delivers the trigger and collision callbacks (rules
// in Collider.h). The same scene and input always give the same result.
//
// Queries see the scene as it is when they run: the colliders and bodies
// whose transforms changed since the last sync are brought in first, and
// only those, so a query costs what moved, not what the scene holds.
// Gameplay code normally goes through the Physics facade.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SolidGeometry.h"
#include "platform/engine/WorldSystem.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class PhysicsScene;
class SceneQueries;
class PhysicsAction;
class ActionHook;

// Which colliders a query sees: a bit per layer, and whether triggers count.
struct QueryFilter {
    int layerMask = -1;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

class PhysicsWorld : public WorldSystem, public SolidGeometrySource {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    // The solid box colliders of active objects: the source RegisterPhysicsComponents adds to SolidGeometry.
    void CollectSolidBoxes(std::vector<SolidBox>& out) const override;

    // Casts report false (and leave `hit` alone) on bad input, which is
    // logged: a direction that is zero or not finite, a negative radius.
    // maxDistance may be infinite; a negative one finds nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                 RaycastHit* hit = nullptr);
    // Every collider along the ray, nearest first (ties by stable id).
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                    std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, RaycastHit* hit = nullptr);
    // Every collider touching the sphere, nearest first (ties by stable id).
    // The pointers are good for this frame; keep a Ref to hold one longer.
    void OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter, std::vector<Collider*>& out);
    // Whether any collider touches the sphere (into a buffer kept here, so it allocates nothing once warm).
    bool CheckSphere(const Vector3& center, float radius, const QueryFilter& filter);

    // Layers outside 0..31 are logged and ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    // What QueryTriggerInteraction::UseGlobal means; true at start.
    bool queriesHitTriggers() const { return hitTriggers; }
    void SetQueriesHitTriggers(bool value) { hitTriggers = value; }
    // Brings every moved object into the simulation now.
    void SyncTransforms();
    // Runs `action` inside every physics step until it is removed (PhysicsAction.h).
    void AddAction(PhysicsAction& action);
    void RemoveAction(PhysicsAction& action);

    // The Bullet side (physics layer only).
    PhysicsScene& Scene() { return *scene; }

private:
    bool ValidRay(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance) const;

    World& world;
    std::unique_ptr<PhysicsScene> scene;
    std::unique_ptr<SceneQueries> queries;
    std::unique_ptr<ActionHook> actions;  // made on the first AddAction
    bool hitTriggers = true;
    std::vector<Collider*> checkScratch;
};

}  // namespace engine
