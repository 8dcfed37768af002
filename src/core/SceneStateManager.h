#pragma once
// Keeps the play scene's additive scenes loaded ("Bus Sim Env" while playing)
// and restarts the play scene. Loads and unloads are guarded by the loaded
// test, so repeating one does nothing.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class SceneStateManager : public engine::Component {
public:
    static SceneStateManager* Instance();

    void Awake() override;
    void OnEnable() override;

    // Loads the scene additively unless it is loaded (or already on its way).
    void LoadScene(std::string sceneName);
    // Unloads the scene asynchronously if it is loaded.
    void UnLoadScene(std::string sceneName);
    // Unloads "Bus Sim Env", then reloads the active scene by build index (single).
    void Restart();
};

}  // namespace game
