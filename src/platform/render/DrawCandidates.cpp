#include "platform/render/DrawCandidates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"

namespace render {

void DrawCandidates::Refresh(const engine::World& world, size_t chunkGeneration,
                             const std::function<bool(const engine::Collider&)>& mayDrawCollider,
                             const std::function<bool(const engine::MeshRenderer&)>& mayDrawRenderer) {
    const Key now{&world, world.InstanceChanges<engine::Collider>(), world.InstanceChanges<engine::MeshRenderer>(),
                  chunkGeneration};
    if (built && now == key) return;
    key = now;
    built = true;
    ++rebuilds;
    colliders.clear();
    for (engine::Collider* c : world.EnabledInstances<engine::Collider>())
        if (mayDrawCollider(*c)) colliders.push_back(c);
    renderers.clear();
    for (engine::MeshRenderer* r : world.EnabledInstances<engine::MeshRenderer>())
        if (mayDrawRenderer(*r)) renderers.push_back(r);
}

bool DrawCandidates::Live(const engine::Component& c) {
    return c.IsActiveAndEnabled() && !c.gameObject().IsDestroying();
}

}  // namespace render
