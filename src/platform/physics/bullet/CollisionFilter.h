#pragma once
// Decides which pairs of simulated objects Bullet tests for contact (physics
// layer only): the layer matrix, and the contact rules documented in
// Collider.h (triggers need a body on one side, solid contacts a dynamic
// body on one side, one body never against itself). Per-child layers of
// compound bodies are checked through Bullet's child-pair hooks.
#include <btBulletDynamicsCommon.h>

namespace engine {

class LayerMatrix;

class CollisionFilter : public btOverlapFilterCallback {
public:
    explicit CollisionFilter(const LayerMatrix& layers);
    ~CollisionFilter() override;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool Allows(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    const LayerMatrix& layers;
};

}  // namespace engine
