#include "core/CoreComponents.h"

#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCoreComponents(engine::TypeRegistry& /*registry*/) {
    Utils::RegisterFlags();
    WeaponUtils::RegisterFlags();
}

}  // namespace game
