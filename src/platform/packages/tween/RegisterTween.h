#pragma once
namespace engine {
class TypeRegistry;
// Registers TweenAnimation.
void RegisterTweenComponents(TypeRegistry& registry);
}  // namespace engine
