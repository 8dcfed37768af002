/*
 * Holds two static flags that no world owns, exposes them by name through ProcessFlags, and clears
 * both in a reset hook so neither carries into the next run.
 */
#include "core/WeaponUtils.h"

#include "platform/engine/ProcessFlags.h"
#include "platform/engine/World.h"

namespace game {

bool WeaponUtils::isShooting = false;
bool WeaponUtils::isReloading = false;

void WeaponUtils::RegisterFlags() {
    using engine::ProcessFlags;
    ProcessFlags::Register("WeaponUtils.isShooting", [] { return isShooting; }, [](bool v) { isShooting = v; });
    ProcessFlags::Register("WeaponUtils.isReloading", [] { return isReloading; }, [](bool v) { isReloading = v; });
    engine::World::AddProcessResetHook([] { isShooting = isReloading = false; });
}

}  // namespace game
