// The game state manager's calls into the player's components. The player's
// headers are included here only: the player's own headers include the game
// core's, so GameStateManager.h names none of them.
#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/DriveVehicle.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonHealth.h"

namespace game {

using namespace engine;

namespace {
template <class T> T* OnPlayer(const Ref<GameObject>& player) {
    GameObject* p = player.Get();
    return p ? p->GetComponent<T>() : nullptr;
}
}  // namespace

bool GameStateManager::PlayerNeedsHealth() const {
    const ThirdPersonHealth* health = OnPlayer<ThirdPersonHealth>(player);
    return health && health->health < health->maxHealth;
}

void GameStateManager::PlayerGainHealth() {
    if (auto* health = OnPlayer<ThirdPersonHealth>(player)) health->GainHealth();
}

void GameStateManager::PlayerGetVest() {
    if (auto* health = OnPlayer<ThirdPersonHealth>(player)) health->GetVest();
}

void GameStateManager::PlayerRevive() {
    if (auto* health = OnPlayer<ThirdPersonHealth>(player)) health->Revive();
}

void GameStateManager::PlayerRepairCar() {
    if (auto* drive = OnPlayer<DriveVehicle>(player)) drive->RepairCar();
}

void GameStateManager::PlayerTeleport(Transform& point) {
    if (auto* character = OnPlayer<ThirdPersonCharacter>(player)) character->Teleport(point);
}

}  // namespace game
