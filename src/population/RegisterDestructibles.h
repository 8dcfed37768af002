#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
// Registers what breaks and blows up in the city: breakable parts,
// destructible props, vehicle blasts and rockets.
void RegisterDestructibleComponents(engine::TypeRegistry& registry);
}  // namespace game
