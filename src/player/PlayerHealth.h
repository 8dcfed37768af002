#pragma once
// A minimal health number with its own screen-damage overlay, for designer
// event lists; nothing else in the game calls it. Waits are in game time.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class PlayerHealth : public engine::Component {
public:
    float health = 100;
    engine::Ref<engine::Image> screenDamageOverlay;
    bool invincible = false;

    void Start() override { invincible = false; }

    void TakeDamage(int damage);
    void Death();
    // Fades the overlay up to a random peak in 0.5..0.7, holds 0.5 s, fades out.
    engine::Sequence DamageOnHit();
};

}  // namespace game
