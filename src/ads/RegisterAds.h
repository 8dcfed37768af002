#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
// Registers the ad manager, the ad placements and the analytics handler.
void RegisterAdsComponents(engine::TypeRegistry& registry);
}  // namespace game
