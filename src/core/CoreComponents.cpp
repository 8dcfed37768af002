#include "core/CoreComponents.h"

#include "core/SceneStateManager.h"
#include "core/TransitionManager.h"
#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCoreComponents(engine::TypeRegistry& registry) {
    Utils::RegisterFlags();
    WeaponUtils::RegisterFlags();

    registry.Register<SceneStateManager>("SceneStateManager")
        .Operation("LoadScene", &SceneStateManager::LoadScene)
        .Operation("UnLoadScene", &SceneStateManager::UnLoadScene)
        .Operation("Restart", &SceneStateManager::Restart);

    registry.Register<TransitionManager>("TransitionManager")
        .Field("scene1", &TransitionManager::scene1)
        .Field("scene2", &TransitionManager::scene2)
        .Operation("LoadSceneOffroad", &TransitionManager::LoadSceneOffroad)
        .Operation("UnLoadSceneOffroad", &TransitionManager::UnLoadSceneOffroad)
        .Operation("LoadSceneCity", &TransitionManager::LoadSceneCity)
        .Operation("UnLoadSceneCity", &TransitionManager::UnLoadSceneCity);
}

}  // namespace game
