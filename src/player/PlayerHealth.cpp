#include "player/PlayerHealth.h"

#include "hud/DamageFlash.h"
#include "platform/engine/World.h"

namespace game {

using namespace engine;

void PlayerHealth::TakeDamage(int damage) {
    if (health <= 0 || invincible) return;
    health -= static_cast<float>(damage);
    StopAllSequences();
    StartSequence("DamageOnHit", DamageOnHit());
    if (health <= 0) {
        health = 0;
        StopAllSequences();
    }
}

void PlayerHealth::Death() { StopAllSequences(); }

Sequence PlayerHealth::DamageOnHit() { return DamageFlash(screenDamageOverlay, world().random.Range(0.5f, 0.7f)); }

}  // namespace game
