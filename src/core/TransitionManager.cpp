/*
 * Backs the header's four area calls with two guarded helpers that add or remove a scene by name.
 */
#include "core/TransitionManager.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace game {

void TransitionManager::Load(const std::string& sceneName) {
    auto& scenes = world().Scenes();
    // An unset name is ignored, and a scene already loaded or on its way is not added again.
    if (!sceneName.empty() && !scenes.IsLoaded(sceneName) && !scenes.IsPending(sceneName))
        scenes.LoadScene(sceneName, engine::LoadSceneMode::Additive);
}

void TransitionManager::Unload(const std::string& sceneName) {
    auto& scenes = world().Scenes();
    if (scenes.IsLoaded(sceneName)) scenes.UnloadSceneAsync(sceneName);
}

}  // namespace game
