#pragma once
namespace engine {
class TypeRegistry;
// Registers Animator for scene files, event lists and scripts.
void RegisterAnimationComponents(TypeRegistry& registry);
}  // namespace engine
