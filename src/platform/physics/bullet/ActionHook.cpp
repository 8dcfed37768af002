#include "platform/physics/bullet/ActionHook.h"

#include <algorithm>

#include "platform/physics/PhysicsAction.h"

namespace engine {

ActionHook::ActionHook(btDynamicsWorld& world) : dynamics(world) { dynamics.addAction(this); }

ActionHook::~ActionHook() { dynamics.removeAction(this); }

void ActionHook::Add(PhysicsAction& action) {
    if (std::find(actions.begin(), actions.end(), &action) == actions.end()) actions.push_back(&action);
}

void ActionHook::Remove(PhysicsAction& action) {
    auto it = std::find(actions.begin(), actions.end(), &action);
    if (it == actions.end()) return;
    if (stepping) {
        *it = nullptr;
        holes = true;
    } else {
        actions.erase(it);
    }
}

void ActionHook::updateAction(btCollisionWorld*, btScalar step) {
    stepping = true;
    // Index loop: an action may add another while it runs.
    for (size_t i = 0; i < actions.size(); ++i)
        if (PhysicsAction* a = actions[i]) a->StepAction(static_cast<float>(step));
    stepping = false;
    if (holes) {
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        holes = false;
    }
}

}  // namespace engine
