/*
 * Sparkle and removal are separate calls, and neither changes the coin balance.
 */
#include "hud/Cash.h"

#include "hud/PickupVFX.h"
#include "platform/engine/World.h"

namespace game {

void Cash::GetCash() { PickupVFX::RestartPickupSparkle(); }

void Cash::DestroyObject() { world().Destroy(&gameObject()); }

}  // namespace game
