#pragma once
// A marker kept for scenes that place it; it has no fields and no behaviour.
#include "platform/engine/Component.h"

namespace game {

class EnemyHealth : public engine::Component {};

}  // namespace game
