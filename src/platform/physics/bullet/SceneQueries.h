#pragma once
// Ray casts, sphere casts and sphere overlaps against a PhysicsScene
// (physics layer only). Every query first brings the scene up to date, then
// filters colliders by layer, trigger choice, and drops colliders whose
// object is being destroyed. Casts start outside what they start in: a
// collider that contains the origin (or overlaps the sphere at its start) is
// not reported. An unlimited cast is clipped to the box around everything
// simulated, so its hits keep full precision.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class ColliderProxy;
class PhysicsScene;
struct RaycastHit;

struct QueryContext {
    int layerMask = -1;
    bool hitTriggers = true;
    bool Accepts(const ColliderProxy& collider) const;
    // Cheap test of a whole Bullet object before its shapes are tried.
    bool AcceptsObject(const btCollisionObject* object) const;
};

class SceneQueries {
public:
    explicit SceneQueries(PhysicsScene& scene);
    ~SceneQueries();

    // `direction` must be of unit length; `maxDistance` may be infinite.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryContext& query,
                 RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryContext& query,
                    std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryContext& query, RaycastHit* hit);
    // Sorted by the distance from the centre to each collider, then by stable id.
    void OverlapSphere(const Vector3& center, float radius, const QueryContext& query, std::vector<Collider*>& out);

    struct Candidate {
        ColliderProxy* collider;
        btScalar key;  // fraction along the cast, or distance from the centre
        btVector3 point;
        btVector3 normal;
    };

private:
    // Clips [0, maxDistance] along the ray to the world's box grown by `margin`.
    bool Clip(const Vector3& origin, const Vector3& direction, float maxDistance, float margin, float& t0,
              float& t1) const;
    void Fill(const Candidate& c, float distance, RaycastHit& hit) const;

    PhysicsScene& scene;
    btSphereShape probeShape{1};
    btCollisionObject probe;
    std::vector<Candidate> candidates;
};

}  // namespace engine
