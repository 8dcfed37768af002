/*
 * Looks through the current World for the first active, enabled settings component, giving null
 * when there is no World either.
 */
#include "platform/graphics/RenderSettings.h"

#include "platform/engine/World.h"

namespace engine {

RenderSettings* RenderSettings::Active() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (RenderSettings* settings : world->FindObjectsOfType<RenderSettings>())
        if (settings->IsActiveAndEnabled()) return settings;
    return nullptr;
}

}  // namespace engine
