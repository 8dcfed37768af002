#pragma once
namespace engine {
class TypeRegistry;
// Registers TimelinePlayer for scene files, event lists and scripts.
void RegisterTimelineComponents(TypeRegistry& registry);
}  // namespace engine
