#pragma once
// The player's armed state. No operation enters Dialing or Driving, and the
// armed-state operations leave those two as they are.
#include <cstdint>

namespace game {

enum class CharacterStates : int32_t { None = 0, Equiped = 1, Aimed = 2, Dialing = 3, Driving = 4 };

}  // namespace game
