#include "platform/graphics/RenderSettings.h"

#include "platform/engine/World.h"

namespace engine {

RenderSettings* RenderSettings::Active() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto enabled = world->EnabledInstances<RenderSettings>();
    auto first = enabled.begin();
    return first != enabled.end() ? *first : nullptr;
}

}  // namespace engine
