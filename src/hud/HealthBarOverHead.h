#pragma once
// Keeps a world-space health bar above a character turned square to the
// main camera: its forward axis points along (its position - the camera's).
#include "platform/engine/Component.h"

namespace game {

class HealthBarOverHead : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
