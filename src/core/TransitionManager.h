#pragma once
// Streams two named area scenes in and out additively on designer events.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class TransitionManager : public engine::Component {
public:
    std::string scene1;  // the off-road area
    std::string scene2;  // the city area

    void LoadSceneOffroad() { Load(scene1); }
    void UnLoadSceneOffroad() { Unload(scene1); }
    void LoadSceneCity() { Load(scene2); }
    void UnLoadSceneCity() { Unload(scene2); }

private:
    void Load(const std::string& sceneName);
    void Unload(const std::string& sceneName);
};

}  // namespace game
