#pragma once
namespace engine {
class TypeRegistry;
// Registers AudioSource and AudioListener for scene files, event lists and scripts.
void RegisterAudioComponents(TypeRegistry& registry);
}  // namespace engine
