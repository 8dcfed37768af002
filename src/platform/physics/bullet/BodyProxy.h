#pragma once
// Simulation state of one Rigidbody (physics layer only): the btRigidBody,
// its shape (the one solid collider's own, or a compound over several), and
// the frame of its centre of mass within the object. It watches its object's
// transform while enabled, so a move queues it for the next sync.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/engine/TransformWatch.h"

namespace engine {

class Rigidbody;
class ColliderProxy;
class PhysicsScene;

class BodyProxy final : public TransformWatch {
public:
    explicit BodyProxy(Rigidbody& rigidbody);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody& rigidbody;
    PhysicsScene* scene = nullptr;  // set while the body is enabled
    bool inWorld = false;           // enabled and simulated
    bool added = false;             // body is in Bullet's world (false while being rebuilt)
    // Kinematic with no collider (a figure's bone while alive): nothing can
    // touch it, so it stays out of Bullet's world and its per-step walks; it
    // joins the moment a joint or trigger needs it, or it is rebuilt otherwise.
    bool parked = false;
    // Parked, and its object moved since the body was last placed: a parked
    // body is out of every query and step, so it is not queued for each move
    // (a seated driver's bones move with the car and its animation every
    // frame); it is placed when it joins the world or is read (CatchUp).
    bool stale = false;
    bool built = false;             // built at least once
    uint64_t joined = 0;            // when it joined the scene: the order syncs run in
    bool queued = false;            // waits in the scene's sync queue
    bool fieldsWritten = false;     // settings written by name: compared at the next sync

    btCompoundShape compound;  // used with two or more solids
    btEmptyShape empty;  // the shape of a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;    // by order; index = compound child index
    std::vector<ColliderProxy*> triggers;  // attached triggers (objects of their own)
    // The body's frame (centre of mass, principal axes) in the object's frame.
    btTransform principal = btTransform::getIdentity();
    uint32_t layerBits = 0;  // layers of the solids

    // As last applied to the simulation.
    uint64_t stamp = 0;
    float mass = 1;
    bool kinematic = false;
    bool dynamic() const { return inWorld && !kinematic; }
    float drag = 0, angularDrag = 0;
    bool useGravity = true;
    int constraints = 0;
    Vector3 mirroredVelocity{0, 0, 0};
    Vector3 mirroredAngularVelocity{0, 0, 0};

    // Pending MovePosition / MoveRotation, in the object's frame.
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    bool movedThisStep = false;  // a kinematic move ran: its object follows after the step

    btVector3 preStepVelocity{0, 0, 0};

    btTransform ObjectPose() const { return body->getWorldTransform() * principal.inverse(); }
    // Places the body so that its object stands at `objectPose`; a teleport
    // (no velocity comes of it) unless `sweep` on a kinematic body.
    void Place(const btTransform& objectPose, bool sweep);
    // Copies damping, gravity and frozen axes from the component.
    void ApplyMotionSettings(float fixedStep, const btVector3& gravity);

    // Puts a parked body into Bullet's world, placed where its object stands.
    void Unpark(btDiscreteDynamicsWorld& world);
    // Places a stale parked body where its object stands, as a sync would.
    void CatchUp();
    // What Bullet's step does for a kinematic body in its world: the velocity
    // of the last move (a MovePosition sweep), none after a teleport.
    void SaveParkedMotion(btScalar dt);

    static BodyProxy* From(const btCollisionObject* object);

private:
    void TransformChanged() override;
};

}  // namespace engine
