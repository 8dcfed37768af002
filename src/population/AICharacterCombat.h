#pragma once
// A simpler combo that only drives animations (kick, punch, second kick on
// the "C1" triggers) while `canFight`; it deals no damage.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
}

namespace game {

class AICharacterCombat : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    bool canFight = false;
    float clicks = 0;
    bool isPunching = false;
    bool isKicking = false;
    bool isKicking2 = false;
    float lastHitTime = 0;
    float inputInterval = 0.29f;
    bool isCombo1 = true;

    void Update() override;
    void Fight();
    engine::Sequence Combo1();

private:
    bool InState(const char* state) const;  // that state on layer 0, before 70% of it
};

}  // namespace game
