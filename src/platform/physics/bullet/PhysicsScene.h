#pragma once
// The Bullet side of a PhysicsWorld (physics layer only): the dynamics
// world, the colliders and bodies in it, keeping them in step with their
// objects, the step itself and the contacts it produces.
//
// Keeping in step: every enabled collider and body watches its object's
// transform; a change queues it. Before every step and every query the queued
// ones (only those) are brought to their objects' poses, in the order they
// joined, and their WorldStamp tells whether they really moved. After the
// step, awake dynamic bodies write their poses back, parents before children.
// A parked body (kinematic, no collider: nothing meets it) is not queued when
// it moves; it is placed when it joins Bullet's world or its pose is read.
// Static colliders live in Bullet's broadphase only, outside its per-step
// walks over objects, so they cost nothing while nothing touches them.
// Settings go through the setters at once; values written by name queue
// the body to be compared at the next sync.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/JointProxy.h"
#include "platform/physics/bullet/ContactDispatcher.h"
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
    // A field was written by name: compared with what was applied at the next sync.
    void BodyFieldsWritten(Rigidbody& rigidbody);
    // Waits for the next sync (a moved transform, a pending MovePosition).
    void Queue(ColliderProxy& collider);
    void Queue(BodyProxy& body);

    // From Joint's OnEnable / OnDisable (JointProxy.h).
    void AddJoint(JointProxy& joint);
    void RemoveJoint(JointProxy& joint);

    // One physics step: sync, simulate, write back, contact callbacks.
    void Step(float dt);
    // Brings the queued colliders and bodies in step; nothing to do when none moved.
    void SyncForQuery() { SyncQueued(); }
    // Before reading one body's simulated pose: a parked body may be stale.
    void SyncForRead(BodyProxy& body);
    void SyncQueued();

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
    void SyncBody(BodyProxy& b, bool compareSettings);
    void SyncCollider(ColliderProxy& c, bool full);
    void RebuildBody(BodyProxy& b);
    void Join(ColliderProxy& c);
    void Join(BodyProxy& b);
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
    std::unique_ptr<ContactDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    CollisionFilter filter;
    std::unique_ptr<ContactTracker> contacts;
    JointSet joints;

    std::vector<ColliderProxy*> colliders;  // every enabled collider, in order of joining
    std::vector<BodyProxy*> bodies;         // every enabled body, in order of joining
    std::vector<ColliderProxy*> queuedColliders, syncingColliders;
    std::vector<BodyProxy*> queuedBodies, syncingBodies;
    uint64_t joins = 0;
    std::vector<BodyProxy*> moved, ordered;  // scratch of WriteBack
    const BodyProxy* writingBack = nullptr;  // whose pose WriteBack is writing
    std::vector<std::pair<int, size_t>> byDepth;
};

}  // namespace engine
