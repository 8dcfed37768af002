/*
 * On start, shows the GameStateManager's player, if both exist, then activates the scene named in
 * `_scenename`. The scene must be loaded by then; otherwise only a warning is logged.
 */
#include "core/ActiveSceneHandler.h"

#include "core/GameStateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace game {

void ActiveSceneHandler::Start() {
    if (GameStateManager* gsm = GameStateManager::Instance())
        if (engine::GameObject* player = gsm->player.Get()) player->SetActive(true);
    auto& scenes = world().Scenes();
    if (!scenes.SetActiveScene(scenes.GetSceneByName(_scenename)))
        engine::Log::Warning("ActiveSceneHandler: the scene '" + _scenename + "' is not loaded");
}

}  // namespace game
