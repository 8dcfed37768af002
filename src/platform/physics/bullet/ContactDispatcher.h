#pragma once
// Bullet's collision dispatcher, telling the ContactTracker which contact
// manifolds a step may have changed (those of the pairs it tested: pairs
// where neither side is awake keep theirs untouched) and which are about to
// be freed, so contacts cost work per changed pair (physics layer only).
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactTracker;

class ContactDispatcher : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* configuration);

    void SetTracker(ContactTracker* value) { tracker = value; }
    void releaseManifold(btPersistentManifold* manifold) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    ContactTracker* tracker = nullptr;
    btManifoldArray scratch;
};

}  // namespace engine
