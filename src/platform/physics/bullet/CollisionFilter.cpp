/*
 * Answers, for two Bullet objects, whether they may form a pair. Describe reduces each object to
 * its owner, trigger and dynamic state and layer bits, and Allows judges the two results when the
 * broadphase finds their boxes overlapping. A compound body is judged there by the union of its
 * children's layers, so ChildPairAllowed checks the exact layers again for each pair of child
 * shapes. Bullet's hooks are plain globals, so the constructor publishes the matrix in
 * activeLayers and the destructor withdraws it.
 */
#include "platform/physics/bullet/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/LayerMatrix.h"

namespace engine {
namespace {

// The one filter of the running world; Bullet's child-pair hooks are global.
const LayerMatrix* activeLayers = nullptr;

struct Side {
    const void* owner = nullptr;  // the body it moves with, if any
    bool trigger = false;
    bool dynamic = false;
    uint32_t layers = 0;
};

bool Describe(const btCollisionObject* object, Side& side) {
    if (ColliderProxy* c = ColliderProxy::From(object)) {
        side.owner = c->body;
        side.trigger = c->trigger;
        side.layers = 1u << (c->layer & 31);
        return true;
    }
    if (BodyProxy* b = BodyProxy::From(object)) {
        side.owner = b;
        side.dynamic = !b->kinematic;
        side.layers = b->layerBits;
        return true;
    }
    return false;
}

// A body with children on layers 3 and 5 has bits 0x28 and passes the broadphase if either layer
// collides; here the child on an ignored layer drops out.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    if (!activeLayers || !a || !b) return true;
    auto* ca = static_cast<const ColliderProxy*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return activeLayers->Collide(1u << (ca->layer & 31), 1u << (cb->layer & 31));
}

}  // namespace

CollisionFilter::CollisionFilter(const LayerMatrix& matrix) : layers(matrix) {
    activeLayers = &layers;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

CollisionFilter::~CollisionFilter() {
    // If a filter built later has taken over the hooks, they must stay in place for it.
    if (activeLayers == &layers) {
        activeLayers = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return Allows(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                  static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

bool CollisionFilter::Allows(const btCollisionObject* a, const btCollisionObject* b) const {
    Side sa, sb;
    if (!Describe(a, sa) || !Describe(b, sb)) return true;
    if (sa.owner && sa.owner == sb.owner) return false;
    if (!layers.Collide(sa.layers, sb.layers)) return false;
    if (sa.trigger || sb.trigger) return sa.owner || sb.owner;
    return sa.dynamic || sb.dynamic;
}

}  // namespace engine

