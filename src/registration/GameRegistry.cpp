#include "registration/GameRegistry.h"

#include "platform/engine/EngineComponents.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterAllComponents(engine::TypeRegistry& registry) {
    if (!registry.Empty()) return;
    engine::RegisterEngineComponents(registry);
}

}  // namespace game
