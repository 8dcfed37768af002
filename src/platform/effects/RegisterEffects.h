#pragma once
namespace engine {
class TypeRegistry;
// Registers ParticleSystem for scene files, event lists and scripts.
void RegisterEffectsComponents(TypeRegistry& registry);
}  // namespace engine
