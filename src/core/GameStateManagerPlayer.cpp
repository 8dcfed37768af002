// The game state manager's calls into the player's components: through the
// registry (RegisteredCall) where the player's header would pull the game
// core back in, typed where the player component is a plain one.
#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegisteredCall.h"
#include "player/DriveVehicle.h"
#include "platform/engine/Transform.h"

namespace game {

using namespace engine;

bool GameStateManager::PlayerNeedsHealth() const {
    GameObject* p = player.Get();
    Component* health = p ? RegisteredCall::Find(*p, "ThirdPersonHealth", false) : nullptr;
    if (!health) return false;
    return RegisteredCall::ReadFloat(*health, "health", 0) < RegisteredCall::ReadFloat(*health, "maxHealth", 0);
}

namespace {
void CallOnPlayer(GameObject* player, const char* type, const char* operation, const Value& argument = {}) {
    if (player) RegisteredCall::Call(*player, type, operation, argument);
}
}  // namespace

void GameStateManager::PlayerGainHealth() { CallOnPlayer(player.Get(), "ThirdPersonHealth", "GainHealth"); }
void GameStateManager::PlayerGetVest() { CallOnPlayer(player.Get(), "ThirdPersonHealth", "GetVest"); }
void GameStateManager::PlayerRepairCar() {
    GameObject* p = player.Get();
    if (DriveVehicle* drive = p ? p->GetComponent<DriveVehicle>() : nullptr) drive->RepairCar();
}
void GameStateManager::PlayerRevive() { CallOnPlayer(player.Get(), "ThirdPersonHealth", "Revive"); }

void GameStateManager::PlayerTeleport(Transform& point) {
    CallOnPlayer(player.Get(), "ThirdPersonCharacter", "Teleport", Value(Ref<GameObject>(&point.gameObject())));
}

}  // namespace game
