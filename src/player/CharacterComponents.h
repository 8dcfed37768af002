#pragma once
// The player's parts switched off while seated in a vehicle (DriveVehicle).
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
class Collider;
class NavMeshObstacle;
class Component;
}  // namespace engine

namespace game {

class ThirdPersonCharacter;
class ThirdPersonUserControl;
class ThirdPersonCombat;
class ThirdPersonHealth;

struct CharacterComponents {
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
    engine::Ref<ThirdPersonCharacter> myThirdPersonCharacter;
    engine::Ref<ThirdPersonUserControl> myThirdPersonUserControl;
    engine::Ref<ThirdPersonCombat> myThirdPersonCombat;
    engine::Ref<ThirdPersonHealth> myThirdPersonHealth;
    engine::Ref<engine::Component> myAIThirdPersonCharacter;  // AI locomotion, when the player has one
};

}  // namespace game
