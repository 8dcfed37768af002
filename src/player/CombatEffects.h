#pragma once
// Plays the one-off effect objects of fighting (muzzle flashes, impacts,
// blood, explosions): the object is shown, moved where asked and its
// particle systems restarted. Objects that only show a shape for a moment
// (a flash) are hidden again by their owner.
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class CombatEffects {
public:
    // Shows `effect` and restarts every particle system on it and below.
    static void Play(engine::GameObject* effect);
    static void PlayAt(engine::GameObject* effect, const engine::Vector3& position);
    static void PlayAt(engine::GameObject* effect, const engine::Vector3& position, const engine::Quaternion& rotation);
    static void Restart(engine::ParticleSystem* particles);
};

}  // namespace game
