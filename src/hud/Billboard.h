#pragma once
// Keeps its object facing the player's camera (the camera of the game state
// manager's camera rig), turning about the vertical axis only.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class Billboard : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCam;

    void Start() override;
    void Update() override;
};

}  // namespace game
