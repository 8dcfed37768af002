#pragma once
// Simulation state of one Collider (physics layer only): its Bullet shape and
// either a collision object of its own (static colliders and triggers) or a
// place in its body's compound shape (solid colliders of a body). It watches
// its object's transform while enabled, so a move queues it for the next sync.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/engine/TransformWatch.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Collider;
class BodyProxy;
class PhysicsScene;

// What Bullet's user index says an object is.
enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

class ColliderProxy final : public TransformWatch {
public:
    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& collider;
    PhysicsScene* scene = nullptr;  // set while the collider is enabled
    uint64_t order;                 // stable id for ordering results and contacts
    uint64_t joined = 0;            // when it joined the scene: the order syncs run in
    bool queued = false;            // waits in the scene's sync queue

    std::unique_ptr<btCollisionShape> shape;   // null while the settings give no usable shape
    std::unique_ptr<btCollisionObject> object;  // own object, when standalone
    bool objectInWorld = false;
    bool broadphaseOnly = false;  // a static object: in the broadphase, outside Bullet's per-step lists
    BodyProxy* body = nullptr;  // the body it moves with (solid child or attached trigger)
    int childIndex = -1;        // index in the body's compound while a solid child
    btTransform localToBody = btTransform::getIdentity();  // shape frame in the body object's frame

    // As last applied to the simulation.
    bool trigger = false;
    int layer = 0;
    Vector3 center{0, 0, 0};
    uint64_t stamp = 0;  // the transform's WorldStamp when last synced
    float volume = 0;    // of the built shape, m^3 (shares a body's mass)

    bool IsSolidChild() const { return childIndex >= 0; }
    // Rebuilds the shape from the collider's settings and its object's scale;
    // bad values are logged and replaced. Returns whether a shape was made.
    bool BuildShape();
    // Whether the settings or the scale differ from what the shape was built from.
    bool ShapeOutdated() const;
    // The shape's frame in world space, from the object's current pose.
    btTransform WorldPose() const;

    static ColliderProxy* From(const btCollisionObject* object);

private:
    void TransformChanged() override;

    struct Built {
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        Vector3 size{0, 0, 0};
        float radius = 0, height = 0;
        int direction = 1;
        bool convex = true;
        std::vector<Vector3> vertices;
        Vector3 scale{0, 0, 0};
        bool valid = false;
    };
    Built built;
};

}  // namespace engine
