#pragma once
// What an AI person is doing: wandering, going for its target, or fleeing.
namespace game {

enum class NPCState : int { Muck = 0, Attack = 1, Run = 2 };

}  // namespace game
