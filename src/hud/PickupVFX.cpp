/*
 * Restarts a single particle effect held by the game state manager, which Cash uses too; without a
 * manager or an effect, nothing happens.
 */
#include "hud/PickupVFX.h"

#include "core/GameStateManager.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/World.h"

namespace game {

void PickupVFX::RestartPickupSparkle() {
    GameStateManager* gsm = GameStateManager::Instance();
    engine::ParticleSystem* sparkle = gsm ? gsm->playerGotCashEffect.Get() : nullptr;
    if (!sparkle) return;
    // A sparkle still running is cleared first, so a second quick pickup shows it from the
    // beginning.
    if (sparkle->isPlaying()) sparkle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    sparkle->Play();
}

void PickupVFX::PlayVFX() { RestartPickupSparkle(); }

void PickupVFX::DestroyObject() { world().Destroy(&gameObject(), 0.05f); }

}  // namespace game
