#pragma once
// On medkit, star, costume and ammunition pickups.
#include "platform/engine/Component.h"

namespace game {

class PickupVFX : public engine::Component {
public:
    void PlayVFX();
    // Removes the pickup after 0.05 s.
    void DestroyObject();

    static void RestartPickupSparkle();
};

}  // namespace game
