/*
 * Folds the enabled groups from the hierarchy's root down to an object into one state. Effective
 * climbs the parents first and then applies the groups in reverse, since ignoreParentGroups
 * discards whatever came from above and a bottom-up fold would discard the wrong part.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const State& parent) const {
    State own{math::Clamp01(alpha), interactable, blocksRaycasts};
    if (ignoreParentGroups) return own;
    return State{parent.alpha * own.alpha, parent.interactable && own.interactable,
                 parent.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (CanvasGroup* g : (*it)->GetComponents<CanvasGroup>())
            if (g->IsEnabled()) state = g->Apply(state);
    return state;
}

}  // namespace engine
