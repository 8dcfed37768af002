#pragma once
// Plays the numbered hit reactions ("React<n>") on an object without health,
// 0.125 s after the call (at once for reaction 5, which starts without delay).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
}

namespace game {

class Reaction : public engine::Component {
public:
    static constexpr float kReactionDelay = 0.125f;  // seconds of game time before the trigger

    engine::Ref<engine::Animator> animator;

    void Start() override;
    void React(int reactionID);
    engine::Sequence ReactToHit(int reactionID);
};

}  // namespace game
