#pragma once
// Where the player's fists, firearms, grenades and rockets deliver their
// damage: each hit is resolved to the one damage entry point of what was
// struck (a person, a traffic vehicle, a police car) by searching the struck
// collider's parents, or to a street prop by its tag.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CombatTargets {
public:
    enum class Outcome : int { None = 0, Friend = 1, Person = 2, Vehicle = 3, PoliceCar = 4 };

    // A firearm's hit: a friend absorbs it; a bystander hit once the tutorial
    // was cleared flees; a person takes (damage, reaction 3), a vehicle or a
    // police car its damage. None: nothing with a damage entry was struck.
    static Outcome FirearmHit(engine::GameObject& struck, int damage);

    // A blast of `damage` within `radius` of `centre`: every person (friends
    // spared; bystanders flee), traffic vehicle and police car in reach is
    // damaged once however many of its colliders are in the sphere; post
    // boxes are pushed along `forward` x 100 and poles by x -4, each with its
    // sound. The player and helicopters take nothing. Returns the number of
    // targets damaged or pushed.
    static int Blast(const engine::Vector3& centre, float radius, int damage, const engine::Vector3& forward);

    // Melee: true when `struck` belongs to a live opponent, who then becomes
    // `enemy` (its root) and fights back or, one time in three outside
    // missions and the tutorial, flees.
    static bool OpponentInReach(engine::GameObject& struck, engine::Transform& player,
                                engine::Ref<engine::Transform>& enemy);
    // A melee move landing on `target`: true when it is a person, who takes (damage, reaction).
    static bool MeleeHit(engine::GameObject& target, int damage, int reaction);
    // Sets a bystander whose collider this is to flee (not police, gang
    // members, friends or `spared`).
    static void Panic(engine::GameObject& struck, const engine::Transform* spared);

    // An impulse on a street prop, which gets a rigid body first if it has none.
    static void Push(engine::GameObject& prop, const engine::Vector3& impulse);

    // The mission hooks of a shot: the safe of the sixth story mission and
    // the targets of the eighth, reached by registered name.
    static void MissionChecks(engine::GameObject& struck);
};

}  // namespace game
