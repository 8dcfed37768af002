#pragma once
// The Bullet side of a PhysicsWorld (physics layer only): the dynamics
// world, the colliders and bodies in it, keeping them in step with their
// objects, the step itself and the contacts it produces.
//
// Keeping in step: before every step, and before a query when any transform
// moved since the last sync (Transform::LatestStamp), every collider and body
// whose transform's WorldStamp changed is moved to its object's pose; after
// the step, awake dynamic bodies write their poses back, parents before
// children. Before a step every setting is also compared with what was
// applied, so values written through the type registry are picked up.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/JointProxy.h"
#include "platform/physics/bullet/LayerMatrix.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class ColliderProxy;
class BodyProxy;
class ContactTracker;

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // From the components' OnEnable / OnDisable and setters.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    // Mass or kinematic switch: the body is rebuilt.
    void BodyChanged(Rigidbody& rigidbody);
    // Drag, gravity switch or frozen axes.
    void BodyMotionChanged(Rigidbody& rigidbody);

    // From Joint's OnEnable / OnDisable (JointProxy.h).
    void AddJoint(JointProxy& joint);
    void RemoveJoint(JointProxy& joint);

    // One physics step: sync, simulate, write back, contact callbacks.
    void Step(float dt);
    // Cheap when no transform moved since the last sync.
    void SyncForQuery();
    void SyncTransforms(bool full);

    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    const LayerMatrix& Layers() const { return layers; }
    btVector3 Gravity() const { return gravity; }
    void SetGravity(const btVector3& value);

    btDiscreteDynamicsWorld& Dynamics() { return *dynamics; }
    World& GameWorld() { return world; }
    // The collider a Bullet object and compound child index stand for.
    static ColliderProxy* Resolve(const btCollisionObject* object, int childIndex);
    // Velocity of the body a collider moves with, before the last step.
    static btVector3 VelocityOf(const ColliderProxy& collider);

private:
    void Attach(ColliderProxy& c, BodyProxy* owner);
    void Detach(ColliderProxy& c);
    void SyncBody(BodyProxy& b, bool full);
    void SyncCollider(ColliderProxy& c, bool full);
    void RebuildBody(BodyProxy& b);
    void AddStandalone(ColliderProxy& c);
    void RemoveStandalone(ColliderProxy& c);
    void PlaceStandalone(ColliderProxy& c);
    void RefreshPairs(btCollisionObject& object);
    void WriteBack();
    float FixedStepLength() const;
    static BodyProxy* OwnerOf(const Collider& collider);

    World& world;
    LayerMatrix layers;
    btVector3 gravity{0, btScalar(-9.81), 0};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    CollisionFilter filter;
    std::unique_ptr<ContactTracker> contacts;
    JointSet joints;

    std::vector<ColliderProxy*> colliders;  // every enabled collider, in order of joining
    std::vector<BodyProxy*> bodies;         // every enabled body, in order of joining
    std::vector<BodyProxy*> moved;          // scratch of WriteBack
    std::vector<std::pair<int, BodyProxy*>> byDepth;
    uint64_t syncedStamp = 0;
};

}  // namespace engine
