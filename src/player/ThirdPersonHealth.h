#pragma once
// The player's health and vest. Damage goes to a worn vest first; the hit that
// breaks the vest also counts in full on health. Every hit that lands pushes
// the player back, refreshes the HUD bars and flash and, unless a reaction is
// running, plays hit reaction "React<n>" with blood. At 0 health the armed
// state ends, sequences stop, the ragdoll goes on and `OnDeath` is raised,
// once per death; later hits are ignored until Revive().
//
// Decision: the ragdoll parts (child rigid bodies) keep the local poses they
// had at start, and switching the ragdoll off puts them back there. Nothing
// else would: without skinned animation, a revived player would otherwise
// stand up with his limbs left where they fell.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class ThirdPersonCharacter;
class ThirdPersonUserControl;
class ThirdPersonCombat;

class ThirdPersonHealth : public engine::Component {
public:
    static constexpr float kVestStrength = 100;
    static constexpr float kPushBack = 1.7f;  // impulse along the player's backward direction

    // --- settings and state ---
    float health = 100;
    float maxHealth = 100;
    float vestHealth = 0;
    bool invincible = false;
    engine::EventList OnDeath;
    bool hasVest = false;
    bool isDead = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<ThirdPersonCharacter> thirdPersonCharacter;
    engine::Ref<ThirdPersonUserControl> thirdPersonUserControl;
    engine::Ref<ThirdPersonCombat> thirdPersonCombat;
    engine::Ref<engine::Animator> animator;
    bool reactingToHit = false;

    void Start() override;
    void Update() override;

    // The player's damage entry point: `hitReactionAnimationID` picks trigger "React<n>".
    void TakeDamage(int damage, int hitReactionAnimationID);
    void GainHealth();
    void GetVest();
    void Revive();
    void SimulateDeath(bool doSimulate);
    // Plays a hit reaction without damage.
    void React(int reactionID);
    void MakeInvincible(bool option) { invincible = option; }
    void BloodVFX();
    // Every child below `parent`, depth first: its body free and its collider on when enableRagdoll.
    static void TransformsRecurse(engine::Transform& parent, bool enableRagdoll);

    engine::Sequence ReactToHit(int reactionID);

private:
    void Death();
    void CaptureRagdollPose();
    void RestoreRagdollPose();
    std::vector<std::pair<engine::Ref<engine::Transform>, std::pair<engine::Vector3, engine::Quaternion>>> ragdollPose;
};

}  // namespace game
