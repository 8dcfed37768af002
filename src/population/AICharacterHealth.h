#pragma once
// The health of every AI person and the one entry through which fists,
// bullets, grenades, missiles and vehicles hurt people. A hit lowers health,
// fills the overhead bar (100 is full), plays a hit sound, pushes the body
// back and, unless a reaction is running, plays hit reaction "React<n>" with
// blood. At 0 the person turns into a ragdoll, frees its police slot, raises
// `OnDeath` (missions count kills there), drops `spawnObj`, adds a wanted
// star (not for gang members, and only once the first-run tutorial is
// cleared) and is removed 2 s later.
//
// Decisions:
// - Empty sound lists and missing blood effects skip the sound or the
//   effect instead of failing: a person set up without them still dies.
// - Gameplay callers use the typed entry; event lists reach
//   TakeDamage(damage) with reaction 0.
// - The overhead bar's canvas is shown by the first hit that lands and
//   hidden at death, so only the hurt carry a bar and a body lies without
//   one; a bar that starts shown simply stays so until then.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Image;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AICharacterControl;
class AIThirdPersonCharacter;
class AIThirdPersonCombat;

class AICharacterHealth : public engine::Component {
public:
    static constexpr float kPushBack = 1.7f;        // impulse along the person's backward direction
    static constexpr float kReactionDelay = 0.125f;  // s of game time before a reaction shows
    static constexpr float kBodyRemovalDelay = 2;    // s of game time from death to removal

    // --- settings ---
    float health = 100;
    bool invincible = false;
    engine::Ref<engine::Image> overheadHealthbar;
    std::string spawnObj;  // template copied where the person dies; empty for none
    std::vector<std::string> hitSoundClips;
    std::vector<std::string> deathSoundClips;
    engine::EventList OnDeath;
    // --- state ---
    bool isDead = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<AIThirdPersonCharacter> iThirdPersonCharacter;
    engine::Ref<AICharacterControl> iCharacterControl;
    engine::Ref<AIThirdPersonCombat> iCharacterCombat;
    engine::Ref<engine::Animator> animator;
    bool reactingToHit = false;
    engine::Vector3 hitPos{0, 0, 0};

    void Start() override;

    // The damage entry: `damage` points off health, `hitReactionAnimationID`
    // picks the trigger "React<n>". Ignored while dead or invincible.
    void TakeDamage(int damage, int hitReactionAnimationID);
    // Plays a reaction without damage or checks.
    void React(int reactionID);
    engine::Sequence ReactToHit(int reactionID);
    void BloodVFX();
    // true: ragdoll on and the person's control off; false: the reverse.
    void SimulateDeath(bool doSimulate);
    static void TransformsRecurse(engine::Transform& parent, bool enableRagdoll);
    void Death();

private:
    void PlayRandom(const std::vector<std::string>& clips, bool stopFirst);
    void ShowOverheadBar(bool show);
    void FindParts();
    bool partsFound = false;
};

}  // namespace game
