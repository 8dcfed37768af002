#include "platform/physics/bullet/ContactDispatcher.h"

#include "platform/physics/bullet/ContactTracker.h"

namespace engine {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&ContactDispatcher::NearCallback);
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
    if (tracker) tracker->Released(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<ContactDispatcher&>(base);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool tested = self.needsCollision(a, b);
    defaultNearCallback(pair, base, info);
    if (!tested || !pair.m_algorithm || !self.tracker) return;
    self.scratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(self.scratch);
    for (int i = 0; i < self.scratch.size(); ++i) self.tracker->Tested(self.scratch[i]);
}

}  // namespace engine
