#include "player/ThirdPersonActions.h"

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace game {

using namespace engine;

void ThirdPersonActions::Start() {
    if (!animator) animator = GetComponent<Animator>();
}

void ThirdPersonActions::StartPhoneCall() {
    inCall = true;
    StopSequence("WaitForCallToEnd");
    if (GameObject* phone = cellPhone.Get()) phone->SetActive(true);
    if (Animator* a = animator.Get()) a->SetBool("PhoneCall", true);
}

void ThirdPersonActions::EndPhoneCall() {
    inCall = false;
    if (Animator* a = animator.Get()) a->SetBool("PhoneCall", false);
    StartSequence("WaitForCallToEnd", WaitForCallToEnd());
}

Sequence ThirdPersonActions::WaitForCallToEnd() {
    co_await GameSeconds(4);
    if (GameObject* phone = cellPhone.Get()) phone->SetActive(false);
}

}  // namespace game
