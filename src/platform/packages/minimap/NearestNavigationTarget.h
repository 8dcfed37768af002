#pragma once
// Shows the HUD-navigation marker of the objective nearest to the player
// and hides the others: every `interval` seconds of game time the enabled
// one becomes the element (of `elements`) whose object is nearest to
// `player` on the ground plane. Elements on MapIcons still looking for their
// target (a site in a scene not loaded yet) are passed over.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class HudNavigationElement;

class NearestNavigationTarget : public Component {
public:
    Ref<Transform> player;
    std::vector<Ref<HudNavigationElement>> elements;
    float interval = 0.5f;

    // The element shown now, or null.
    HudNavigationElement* Current() const;
    // Picks the nearest at once.
    void Pick();

    void Start() override;
    void Update() override;

private:
    float nextPick = 0;
};

}  // namespace engine
