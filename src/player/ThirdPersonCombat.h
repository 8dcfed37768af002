#pragma once
// The player's bare-handed fighting. Each press of "Fight" (while on fists)
// looks for the nearest live opponent or street prop within reach, turns
// the player to face it and runs a three-move combo: punch, kick, second
// kick (or uppercut). The next move is taken only when asked for in the
// window after 60 % of the running move; each move lands its hit 0.251 s
// after it starts. Combos alternate between the left and the right set of
// moves. Also makes bystanders flee when the player draws a firearm.
//
// Moves and the animation booleans they hold (right set / left set), the
// hit reaction they ask of the opponent and their damage:
//   punch        "Punch" 0 / "PunchL" 3      25
//   kick         "Kick"  1 / "KickL"  4      25
//   second kick  "Kick2" 2 / "UpperCut" 5    25
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonHealth;
class ThirdPersonWeaponsController;

class ThirdPersonCombat : public engine::Component {
public:
    static constexpr int kDamage = 25;
    static constexpr float kHitDelay = 0.251f;   // game time from a move's start to its hit
    static constexpr float kWindowStart = 0.6f;  // normalised time the next press is taken from
    static constexpr float kPanicRadius = 50;
    static constexpr float kPropImpulse = 200;

    enum class Move : int { Punch = 0, Kick = 1, Kick2 = 2 };

    // --- settings and state, in declaration order ---
    std::vector<std::string> hitSounds;       // 0: punches; 1 and up: kicks
    std::vector<std::string> hitMetalSounds;  // hits on post boxes
    int noOfClicks = 0;
    engine::Ref<engine::Animator> animator;
    bool isPunching = false, isKicking = false, isKicking2 = false;
    bool shift = false;
    engine::Ref<engine::Transform> enemy;
    bool captureInput = true;
    bool isHitting = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<ThirdPersonHealth> thirdPersonHealth;

    void Start() override;
    void Update() override;

    bool DetectEnemy();
    void RotateToFaceEnemy();
    void CreatePanic();

    engine::Sequence Punch();
    engine::Sequence Kick();
    engine::Sequence Kick2();

    // The animation boolean and reaction number of a move in the current set.
    const char* MoveBool(Move move) const;
    int MoveReaction(Move move) const;

private:
    engine::Sequence RunMove(Move move);
    void Hit(Move move);
    bool& Running(Move move);
    engine::Vector3 ReachCentre() const;
    float ReachRadius() const;
    void Finish(Move move);
    bool OnFists() const;

    engine::Ref<ThirdPersonWeaponsController> weaponsController;
};

}  // namespace game
