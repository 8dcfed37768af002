#pragma once
// Makes a named loaded scene the active one and shows the player again.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class ActiveSceneHandler : public engine::Component {
public:
    std::string _scenename;
    void Start() override;
};

}  // namespace game
