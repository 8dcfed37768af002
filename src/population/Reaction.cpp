#include "population/Reaction.h"

#include <string>

#include "platform/animation/Animator.h"

namespace game {

using namespace engine;

void Reaction::Start() { animator = GetComponent<Animator>(); }

void Reaction::React(int reactionID) { StartSequence("ReactToHit", ReactToHit(reactionID)); }

Sequence Reaction::ReactToHit(int reactionID) {
    co_await GameSeconds(reactionID == 5 ? 0.0f : kReactionDelay);
    if (Animator* a = animator.Get()) a->SetTrigger("React" + std::to_string(reactionID));
}

}  // namespace game
