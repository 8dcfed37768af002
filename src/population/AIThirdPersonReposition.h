#pragma once
// Data only: a distance designers set on people placed by scripted scenes.
#include "platform/engine/Component.h"

namespace game {

class AIThirdPersonReposition : public engine::Component {
public:
    float distance = 0;
};

}  // namespace game
