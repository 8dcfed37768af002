#pragma once
// The pistol of police officers and gang members. A shot flashes, sounds,
// ejects a shell and always lands on the shooter's target: 1 point with a
// random reaction 0 to 2, on the player's health or an AI person's.
// No ray is cast: within the shooter's reach the shot cannot miss.
//
// At the player it fires `bullet` (a BulletAI template) from the muzzle,
// steered onto his chest, and the bullet deals the point on contact, so a
// shot is seen to fly. At an AI person, at a player whose body is off (he is
// driving), or without a bullet template, the point lands at once.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class AICharacterControl;

class PoliceWeapon : public engine::Component {
public:
    engine::Ref<engine::Transform> muzzleTransform;
    float damage = 1;  // kept for scenes; every shot deals 1
    engine::Ref<engine::GameObject> muzzleFlashVFX;
    engine::Ref<engine::GameObject> shootVFX;
    std::string shootSFX;
    std::string bullet;  // template fired at the player; empty: the shot lands at once
    engine::Ref<engine::ParticleSystem> shellEjection;
    bool shoot = false;
    engine::Ref<AICharacterControl> aiCharacterControl;

    void OnEnable() override;
    void Shoot();

private:
    // Fires `bullet` at `target`; false when there is no usable template.
    bool FireBullet(const engine::Transform& muzzle, engine::Transform& target);
};

}  // namespace game
