// The game state manager's calls into the player's components. They go
// through the registry by type and operation name, as the scene's event lists
// do, so the game core stays free of the player's headers (the player calls
// the game core directly, and the two would otherwise include each other).
// A player without one of these components is logged once and skipped.
#include <set>

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

using namespace engine;

namespace {

Component* Find(GameObject* player, const char* typeName) {
    if (!player) return nullptr;
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    Component* component = type ? type->findOn(*player) : nullptr;
    if (!component) {
        static std::set<std::string> reported;
        if (reported.insert(typeName).second)
            Log::Warning(std::string("GameStateManager: the player has no ") + typeName);
    }
    return component;
}

bool Call(GameObject* player, const char* typeName, const char* operation, const Value& argument = {}) {
    Component* component = Find(player, typeName);
    if (!component) return false;
    const OperationInfo* op = component->Type()->FindOperation(operation, KindOf(argument));
    if (!op) {
        Log::Error(std::string("GameStateManager: ") + typeName + " has no operation " + operation);
        return false;
    }
    op->call(*component, argument);
    return true;
}

float ReadFloat(Component& component, const char* field, float fallback) {
    const FieldInfo* info = component.Type()->FindField(field);
    if (!info) return fallback;
    Json value = info->write(&component);
    return value.is_number() ? value.get<float>() : fallback;
}

}  // namespace

bool GameStateManager::PlayerNeedsHealth() const {
    Component* health = Find(player.Get(), "ThirdPersonHealth");
    if (!health) return false;
    return ReadFloat(*health, "health", 0) < ReadFloat(*health, "maxHealth", 0);
}

void GameStateManager::PlayerGainHealth() { Call(player.Get(), "ThirdPersonHealth", "GainHealth"); }
void GameStateManager::PlayerGetVest() { Call(player.Get(), "ThirdPersonHealth", "GetVest"); }
void GameStateManager::PlayerRepairCar() { Call(player.Get(), "DriveVehicle", "RepairCar"); }
void GameStateManager::PlayerRevive() { Call(player.Get(), "ThirdPersonHealth", "Revive"); }

void GameStateManager::PlayerTeleport(Transform& point) {
    Call(player.Get(), "ThirdPersonCharacter", "Teleport", Value(Ref<GameObject>(&point.gameObject())));
}

}  // namespace game
