#include "player/PlayerHealth.h"

#include "platform/engine/World.h"
#include "platform/ui/Image.h"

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

void PlayerHealth::SetOverlayAlpha(float alpha) {
    if (Image* overlay = screenDamageOverlay.Get()) overlay->color.a = alpha;
}

Sequence PlayerHealth::DamageOnHit() {
    float a = 0;
    float peak = world().random.Range(0.5f, 0.7f);
    while (true) {
        SetOverlayAlpha(a);
        a += 0.03f;
        if (a >= peak) {
            co_await GameSeconds(0.5f);
            break;
        }
        co_await GameSeconds(0.000071f);
    }
    a = peak;
    while (true) {
        SetOverlayAlpha(a);
        a -= 0.005f;
        if (a <= 0.01f) {
            SetOverlayAlpha(0);
            co_return;
        }
        co_await GameSeconds(0.007f);
    }
}

}  // namespace game
