#include "population/AICharacterCombat.h"

#include <string>

#include "platform/engine/Clock.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"

namespace game {

using namespace engine;

void AICharacterCombat::Update() {
    if (Animator* a = _animator.Get()) a->SetBool("canFight", canFight);
    float now = Time().time;
    if (canFight && now - lastHitTime > inputInterval) {
        Fight();
        lastHitTime = now;
    }
}

void AICharacterCombat::Fight() {
    if (!isCombo1) return;
    clicks += 1;
    if (isKicking2) return;
    Animator* a = _animator.Get();
    if (clicks == 1 && !isPunching && !isKicking) {
        if (a) a->SetTrigger("C1K1");
        StartSequence("Combo1", Combo1());
    }
    Log::Info("Clicks : " + std::to_string(static_cast<int>(clicks)));
    if (clicks == 2) {
        if (!isKicking || isPunching || isKicking2) return;
        Log::Info("here");
        isPunching = true;
    }
    if (clicks >= 3 && isPunching && !isKicking && !isKicking2) isKicking2 = true;
}

bool AICharacterCombat::InState(const char* state) const {
    const Animator* a = _animator.Get();
    if (!a) return false;
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.IsName(state) && info.normalizedTime < 0.7f;
}

Sequence AICharacterCombat::Combo1() {
    co_await GameSeconds(0.095f);
    while (InState("C1Kick1")) {
        isKicking = true;
        co_await NextFrame();
    }
    isKicking = false;
    if (isPunching)
        if (Animator* a = _animator.Get()) a->SetTrigger("C1P1");
    co_await GameSeconds(0.1f);
    while (InState("C1Punch1")) co_await NextFrame();
    isPunching = false;
    if (isKicking2)
        if (Animator* a = _animator.Get()) a->SetTrigger("C1K2");
    co_await GameSeconds(0.1f);
    while (InState("C1Kick2")) co_await NextFrame();
    isKicking2 = false;
    clicks = 0;
    if (Animator* a = _animator.Get()) {
        a->ResetTrigger("C1P");
        a->ResetTrigger("C1K1");
        a->ResetTrigger("C1K2");
    }
}

}  // namespace game
