#pragma once
// Dropped on an object of the first scene so the ad manager exists from the
// start of the run (it creates it at creation if there is none).
#include "platform/engine/Component.h"

namespace game {

class InitializeAds : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
