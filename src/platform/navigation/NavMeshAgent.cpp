/*
 * Passes an agent's requests to the NavigationCore of its own world, which does the planning and
 * moving. OnEnable registers the agent, and OnDisable and OnDestroy take it out. SetDestination is
 * refused until entry is set and isOnNavMesh is true, neither of which is written here.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavigationCore.h"

namespace engine {

namespace {
navdetail::NavigationCore* CoreOf(const Component& c) {
    auto* system = c.world().FindSystem<NavigationSystem>();
    return system ? &system->Core() : nullptr;
}
}  // namespace

void NavMeshAgent::OnEnable() { world().System<NavigationSystem>().Core().AddAgent(*this); }

// Looks the system up without requiring it, since it may already be gone when a world is torn
// down.
void NavMeshAgent::OnDisable() {
    if (auto* core = CoreOf(*this)) core->RemoveAgent(*this);
}

// This can follow OnDisable, so RemoveAgent must accept an agent that was already taken out.
void NavMeshAgent::OnDestroy() {
    if (auto* core = CoreOf(*this)) core->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    auto* core = CoreOf(*this);
    if (!entry || !isOnNavMesh || !core) {
        // Only the first refusal in a row is logged, so a script that calls this every frame does
        // not flood the log. An accepted call arms the warning again.
        if (!warnedInactive)
            Log::Warning("NavMeshAgent on '" + gameObject().name +
                         "': SetDestination needs an enabled agent placed on a nav mesh");
        warnedInactive = true;
        return false;
    }
    warnedInactive = false;
    return core->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (auto* core = CoreOf(*this)) core->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    auto* core = CoreOf(*this);
    return core && core->Warp(*this, position);
}

bool NavMeshAgent::SamplePathPosition(int mask, float maxDistance, NavMeshHit& hit) {
    auto* core = CoreOf(*this);
    if (!core) {
        hit = NavMeshHit{};
        // Without a core the hit still holds a usable point, the agent's own position.
        hit.position = transform().position();
        return false;
    }
    return core->SamplePathPosition(*this, mask, maxDistance, hit);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
    // baseOffset is taken off to start at mesh level: a pivot at height 1.5 with an offset of 0.5
    // starts at 1.
    return NavMesh::CalculatePath(transform().position() - math::Up * baseOffset, target, areaMask, path);
}

void NavMeshAgent::SetDestinationObject(GameObject* target) {
    if (!target) {
        Log::Warning("NavMeshAgent on '" + gameObject().name + "': SetDestinationObject without an object");
        return;
    }
    // The position is read once, so an object that moves later is not followed.
    SetDestination(target->transform().position());
}

void NavMeshAgent::WarpToObject(GameObject* target) {
    if (!target) {
        Log::Warning("NavMeshAgent on '" + gameObject().name + "': WarpToObject without an object");
        return;
    }
    if (!Warp(target->transform().position()))
        Log::Warning("NavMeshAgent on '" + gameObject().name + "': '" + target->name + "' is not on the nav mesh");
}

}  // namespace engine
