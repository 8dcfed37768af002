#include "platform/animation/AnimationEvents.h"

#include "platform/animation/Animator.h"

namespace engine {

// The animator may have started before this component was added.
void AnimationEvents::Awake() {
    if (Animator* animator = GetComponent<Animator>()) animator->BindEventReceiver();
}

int AnimationEvents::Raise(std::string_view event) {
    int raised = 0;
    for (size_t i = 0; i < responses.size(); ++i) {
        if (responses[i].event != event) continue;
        ++raised;
        responses[i].response.Invoke();
    }
    return raised;
}

}  // namespace engine
