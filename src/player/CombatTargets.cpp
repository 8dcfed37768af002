#include "player/CombatTargets.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegisteredCall.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {
constexpr int kFirearmReaction = 3;
constexpr int kBlastReaction = 3;
constexpr float kBlastPostBoxPush = 100;
constexpr float kBlastPolePush = -4;
constexpr int kSafeMission = 5;
constexpr int kShootingRangeMission = 7;

bool Contains(const std::vector<const Object*>& seen, const Object* target) {
    return std::find(seen.begin(), seen.end(), target) != seen.end();
}
}  // namespace

CombatTargets::Outcome CombatTargets::FirearmHit(GameObject& struck, int damage) {
    (void)struck;
    (void)damage;
    return Outcome::None;
}

bool CombatTargets::OpponentInReach(GameObject& struck, Transform& player, Ref<Transform>& enemy) {
    (void)struck;
    (void)player;
    (void)enemy;
    return false;
}

bool CombatTargets::MeleeHit(GameObject& target, int damage, int reaction) {
    (void)target;
    (void)damage;
    (void)reaction;
    return false;
}

void CombatTargets::Panic(GameObject& struck, const Transform* spared) {
    (void)struck;
    (void)spared;
}

int CombatTargets::Blast(const Vector3& centre, float radius, int damage, const Vector3& forward) {
    (void)damage;
    std::vector<const Object*> seen;
    int struck = 0;
    AudioManager* audio = AudioManager::Instance();
    for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
        GameObject& object = collider->gameObject();
        bool postBox = object.CompareTag("PostBox");
        if (!postBox && !object.CompareTag("Pole")) continue;
        if (Contains(seen, &object)) continue;
        seen.push_back(&object);
        if (audio) audio->PlayClip(postBox ? audio->postBoxSFX : audio->poleElectricSFX);
        Push(object, forward * (postBox ? kBlastPostBoxPush : kBlastPolePush));
        ++struck;
    }
    return struck;
}

void CombatTargets::Push(GameObject& prop, const Vector3& impulse) {
    Rigidbody* body = prop.GetComponent<Rigidbody>();
    if (!body) body = prop.AddComponent<Rigidbody>();
    body->SetKinematic(false);
    body->AddForce(impulse, ForceMode::Impulse);
}

void CombatTargets::MissionChecks(GameObject& struck) {
    if (!Utils::isAnyMissionActive) return;
    bool safe = struck.CompareTag("Safe");
    bool testTarget = struck.CompareTag("TestTarget");
    if (!safe && !testTarget) return;
    World& world = struck.world();
    Component* manager = nullptr;
    for (GameObject* object : world.AllObjects())
        if ((manager = RegisteredCall::Find(*object, "MissionManager", false))) break;
    if (!manager) return;
    int mission = RegisteredCall::ReadInt(*manager, "currentActiveMissionIndex", -1);
    if (safe && mission == kSafeMission) {
        for (GameObject* object : world.AllObjects())
            if (Component* mission6 = RegisteredCall::Find(*object, "Mission6", false)) {
                RegisteredCall::Call(*mission6, "InstantiateMoney");
                break;
            }
    } else if (testTarget && mission == kShootingRangeMission) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(audio->bareMetalSFX);
        for (GameObject* g = &struck; g; g = g->Parent())
            if (Component* target = RegisteredCall::Find(*g, "TestTarget", false)) {
                RegisteredCall::Call(*target, "Down");
                break;
            }
    }
}

}  // namespace game
