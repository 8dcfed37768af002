#pragma once
// A simple destructible prop for designers' event lists: loses health per
// hit and, at 0, plays its destruction sound where it stands (again at
// every further hit). It is not removed.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DestructibleItem : public engine::Component {
public:
    float health = 100;
    std::string destructSound;
    engine::Ref<engine::ParticleSystem> destructVFX;  // not played

    void TakeDamage(float dmg);
    void OnDestruct();
};

}  // namespace game
