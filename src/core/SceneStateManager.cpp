/*
 * Loads the environment scene when enabled and gives other components guarded calls to add or drop
 * scenes beside the active one.
 */
#include "core/SceneStateManager.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"

namespace game {

using engine::LoadSceneMode;
using engine::Singleton;

SceneStateManager* SceneStateManager::Instance() { return Singleton<SceneStateManager>::Instance(); }

void SceneStateManager::Awake() { Singleton<SceneStateManager>::Claim(*this); }

void SceneStateManager::OnEnable() { LoadScene("Bus Sim Env"); }

void SceneStateManager::LoadScene(std::string sceneName) {
    auto& scenes = world().Scenes();
    // The pending test matters when a second request comes before the first load has finished:
    // without it the scene would be added twice.
    if (scenes.IsLoaded(sceneName) || scenes.IsPending(sceneName)) return;
    scenes.LoadScene(sceneName, LoadSceneMode::Additive);
}

void SceneStateManager::UnLoadScene(std::string sceneName) {
    auto& scenes = world().Scenes();
    if (scenes.IsLoaded(sceneName)) scenes.UnloadSceneAsync(sceneName);
}

void SceneStateManager::Restart() {
    // The environment scene was added separately, so it gets its own unload request before the
    // active scene reloads.
    UnLoadScene("Bus Sim Env");
    world().Scenes().ReloadActiveScene();
}

}  // namespace game
