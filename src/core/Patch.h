#pragma once
// A trigger volume that streams one area scene in and another out when the
// player passes on foot or driving.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace game {

class Patch : public engine::Component {
public:
    std::string sceneName1;  // loaded when crossed
    std::string sceneName2;  // unloaded 0.1 s later

    void OnTriggerEnter(engine::Collider& other) override;
    engine::Sequence UnloadScene();
};

}  // namespace game
