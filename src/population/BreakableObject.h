#pragma once
// A part that breaks when hit hard enough (a vehicle's glass, lights): it
// loses `hitPoints`, and at 0 bursts its particles, plays its sound once,
// vanishes and is removed once its particles are gone. With `testKey` set,
// F on the keyboard chips 5 off it (a designer's test key; off by default
// because F is also the key that gets the player in and out of vehicles).
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class BreakableObject : public engine::Component {
public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kTestKeyDamage = 5;

    float hitPoints = 150;
    engine::EventList OnBreak;  // for designers; not raised by the game
    engine::Ref<engine::ParticleSystem> breakParticles;
    bool broken = false;
    engine::Ref<engine::Transform> myTransform;
    bool testKey = false;

    void Start() override;
    void Update() override;

    void ApplyDamage(float damage);
    engine::Sequence DetectBroken();
};

}  // namespace game
