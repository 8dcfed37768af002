#include "population/EnemyAnimState.h"

#include "platform/animation/Animator.h"

namespace game {

using namespace engine;

void EnemyAnimState::Start() { _animator = GetComponent<Animator>(); }

void EnemyAnimState::Update() {
    if (enemyState != EnemyState::combat) return;
    if (Animator* a = _animator.Get()) a->SetTrigger("Fight");
}

void EnemyAnimState::KnockOut() {
    if (Animator* a = _animator.Get()) a->SetEnabled(false);
}

}  // namespace game
