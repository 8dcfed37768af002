#pragma once
// The behaviour of every AI person: wander the sidewalks and crossings
// ("Walkable", "Crossing"), go for `target` (chase and stop in reach so the
// combat component may strike), or flee for 10 s. A chase ends when the
// target is gone or dead, farther than `giveUpDistance`, or, for a police
// officer, when the wanted stars are back to 0. A vehicle hitting the person
// faster than 10 m/s kills it.
//
// The navigation agent plans and the body walks: the agent's wished velocity
// (about 0.5 long walking, 1 running) is the body's move, root motion moves
// the rigid body and the agent is kept where the body is.
//
// Decision: the agent does not write the transform (updatePosition off); each
// frame it is put back at the body's position instead. The mesh's height is
// only as good as its voxels, and an agent writing it would hold the body
// up to a cell above the ground, off its ground check and its root motion.
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "population/NPCState.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class AIThirdPersonCharacter;
class AIThirdPersonCombat;

class AICharacterControl : public engine::Component {
public:
    static constexpr float kRunDuration = 10;        // s of game time a person flees
    static constexpr float kRunOverSpeed = 10;       // m/s a vehicle must exceed to kill
    static constexpr float kRunOverRemoval = 10;     // s from being run over to removal
    static constexpr float kWanderRadius = 30;       // m around the player for wander points
    static constexpr float kCloseStop = 0.9f;        // m, stopping distance in reach / at a post
    static constexpr float kShooterStop = 10;        // m, stopping distance of police and gangs
    // m a halted attacker's target may stand beyond the stopping distance and
    // still be in reach. The agent halts by its path, which ends on the mesh
    // point nearest the target: a target off the mesh's edge or above it (a
    // kerb, a car roof) is a little farther in a straight line, and without
    // the slack the attacker would stand there forever, neither closing in
    // nor striking.
    static constexpr float kReachSlack = 0.5f;

    // --- settings ---
    bool isIdle = false;
    bool isPolice = false;
    bool isGoon = false;
    bool isFriend = false;
    NPCState state = NPCState::Muck;
    float giveUpDistance = 15;
    std::vector<std::string> deathSoundClips;
    std::vector<std::string> taunts;
    std::vector<std::string> coward;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> policeCar;
    engine::EventList OnFightStart;
    float velocitySlowDownFactor = 1;
    // --- state ---
    bool doSetTarget = false;
    bool doNoteTime = false;
    float lastRunStartTime = 0;
    engine::Vector3 minBoundsPoint{0, 0, 0};
    engine::Vector3 maxBoundsPoint{0, 0, 0};
    float boundsSize = -std::numeric_limits<float>::infinity();
    bool didGaveUpChase = false;
    engine::Ref<engine::Transform> initialTarget;
    engine::Ref<engine::Animator> animator;

    engine::NavMeshAgent* agent() const;
    AIThirdPersonCharacter* character() const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The wander step: a new walkable point near the player once the last is reached.
    virtual void MuckAbout();
    // A walkable point within 30 m of the player; the origin when none is found.
    engine::Vector3 GetRandomTargetPoint();
    // Start going for `t` (an object or a post).
    void SetTarget(engine::Transform* t);
    // Turns at once about the vertical axis to face `target`.
    void RotateToFaceEnemy();
    void ChangeState(int stateIndex) { state = static_cast<NPCState>(stateIndex); }
    void IsIdle(bool idle) { isIdle = idle; }
    // Weight of animation layer 2 (the terrified pose).
    void Terrified(bool scared);

private:
    bool WanderPath();  // false: the frame ends here (path still being computed)
    bool TargetHasLivingPlayer() const;
    bool TargetHasLivingPerson() const;
    void SetCanFight(bool value);
    void PlayRandom(const std::vector<std::string>& clips);

    engine::Ref<engine::NavMeshAgent> agentRef;
    engine::Ref<AIThirdPersonCharacter> characterRef;
    engine::Ref<AIThirdPersonCombat> combat;
};

}  // namespace game
