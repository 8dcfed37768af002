#pragma once
// The player's phone during a mission call: StartPhoneCall raises the phone
// and sets "PhoneCall"; EndPhoneCall lowers it and hides the phone 4 s of
// game time later (WaitForCallToEnd), once the lowering has played.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonActions : public engine::Component {
public:
    engine::Ref<engine::GameObject> cellPhone;
    bool inCall = false;
    engine::Ref<engine::Animator> animator;  // found at start

    void Start() override;
    void StartPhoneCall();
    void EndPhoneCall();

private:
    engine::Sequence WaitForCallToEnd();
};

}  // namespace game
