#include "platform/graphics/Light.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

Vector3 Light::Direction() const { return transform().forward(); }

Light* Light::Sun() {
    World* world = World::Current();
    if (!world) return nullptr;
    Light* best = nullptr;
    for (Light* light : world->EnabledInstances<Light>())
        if (!best || light->intensity > best->intensity) best = light;
    return best;
}

}  // namespace engine
