#pragma once
// Fades and gates a whole subtree of widgets. Effective alpha multiplies down
// the tree; interactable and blocksRaycasts are and-ed down the tree. A group
// with ignoreParentGroups starts afresh from its own values. A group that does
// not block raycasts lets touches through to whatever lies below; a
// non-interactable group still takes touches but its controls do not react.
#include "platform/engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;  // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // `parent` combined with this group's values.
    State Apply(const State& parent) const;
    // The combined state of every enabled group on `object` and above it.
    static State Effective(const GameObject& object);
};

}  // namespace engine
