#pragma once
// The fighting stance of an AI person, read by its animation component.
namespace game {

enum class EnemyState : int { combat = 0, unconcious = 1, dead = 2 };

}  // namespace game
