#pragma once
// Keeps the fighting-stance trigger "Fight" set while `enemyState` is combat.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "population/EnemyState.h"

namespace engine {
class Animator;
}

namespace game {

class EnemyAnimState : public engine::Component {
public:
    EnemyState enemyState = EnemyState::combat;
    engine::Ref<engine::Animator> _animator;

    void Start() override;
    void Update() override;
    // Stops the animation (for event lists).
    void KnockOut();
};

}  // namespace game
