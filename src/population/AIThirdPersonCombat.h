#pragma once
// How an AI person strikes once its behaviour says it is in reach
// (`canFight`): a kick, punch, second-kick combo for most people; the pistol
// once a second for police officers; gang members kick and punch within 1 m
// and shoot beyond. Melee hurts only the player, 2 points a move, and never
// while the player is in the middle of an attack of his own.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class AICharacterControl;
class AICharacterHealth;

class AIThirdPersonCombat : public engine::Component {
public:
    static constexpr float kShotInterval = 1;     // s of game time between pistol shots
    static constexpr float kMeleeReach = 1;       // m; gang members shoot beyond
    static constexpr float kHitDelay = 0.251f;    // s from a move's start to its hit
    static constexpr float kWindowOpens = 0.6f;   // normalised time after which the next request is taken
    static constexpr int kMoveDamage = 2;

    // --- settings ---
    engine::Ref<engine::GameObject> pistol;
    // --- state ---
    int noOfClicks = 0;
    engine::Ref<engine::Animator> animator;
    bool captureInput = true;
    float lastHitTime = 0;
    float inputInterval = 0.1f;
    bool canFight = false;
    engine::Ref<AICharacterHealth> aiCharacterHealth;
    engine::Ref<AICharacterControl> aiCharacterControl;

    void Start() override;
    void Update() override;

    // One melee request, like a button press; dropped while a move holds input.
    void Fight();
    engine::Sequence Kick();
    engine::Sequence Punch();
    engine::Sequence Kick2();

private:
    bool ReactingToHit() const;
    void ShootPistol(float now);
    // The move's damage to the player, unless he is mid-attack.
    void Hit(int damage, int reaction);
    float LayerZeroTime() const;
    // The frames after a move's hit: open the next request's window, chain or finish.
    engine::Sequence FollowThrough(const char* move, int chainAt);
};

}  // namespace game
