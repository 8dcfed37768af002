#pragma once
// The one Bullet action of a physics scene that runs the world's
// PhysicsActions inside Bullet's step (physics layer only).
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsAction;

class ActionHook : public btActionInterface {
public:
    explicit ActionHook(btDynamicsWorld& dynamics);
    ~ActionHook() override;
    ActionHook(const ActionHook&) = delete;
    ActionHook& operator=(const ActionHook&) = delete;

    void Add(PhysicsAction& action);
    // Safe during a step: the slot is emptied and compacted after it.
    void Remove(PhysicsAction& action);

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw*) override {}

private:
    btDynamicsWorld& dynamics;
    std::vector<PhysicsAction*> actions;
    bool stepping = false;
    bool holes = false;
};

}  // namespace engine
