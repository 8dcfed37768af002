/*
 * Picks out a scene's parentless objects, skipping those being destroyed.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

// Defaulted here because destroying the unique_ptrs in objects needs GameObject complete, and the
// header only declares it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects)
        if (!o->transform().parent() && !o->IsDestroying()) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
