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
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"
#include "population/NPCState.h"
#include "population/PoliceCar.h"

namespace game {

using namespace engine;

namespace {
constexpr int kFirearmReaction = 3;
constexpr int kBlastReaction = 3;
constexpr float kBlastPostBoxPush = 100;
constexpr float kBlastPolePush = -4;
constexpr int kSafeMission = 5;
constexpr int kShootingRangeMission = 7;

bool Bystander(const AICharacterControl& control) {
    return !control.isPolice && !control.isGoon && !control.isFriend;
}

bool Contains(const std::vector<const Object*>& seen, const Object* target) {
    return std::find(seen.begin(), seen.end(), target) != seen.end();
}
}  // namespace

CombatTargets::Outcome CombatTargets::FirearmHit(GameObject& struck, int damage) {
    if (AICharacterHealth* person = struck.GetComponentInParent<AICharacterHealth>()) {
        AICharacterControl* control = person->GetComponent<AICharacterControl>();
        if (control && control->isFriend) return Outcome::Friend;
        if (control && Bystander(*control) && Utils::isFirstTime() == 1) control->state = NPCState::Run;
        person->TakeDamage(damage, kFirearmReaction);
        return Outcome::Person;
    }
    // A police car carries the traffic record too; its own entry counts its health.
    if (PoliceCar* police = struck.GetComponentInParent<PoliceCar>()) {
        police->TakeDamage(damage);
        return Outcome::PoliceCar;
    }
    if (TrafficVehicle* vehicle = struck.GetComponentInParent<TrafficVehicle>()) {
        vehicle->TakeDamage(damage);
        return Outcome::Vehicle;
    }
    return Outcome::None;
}

bool CombatTargets::OpponentInReach(GameObject& struck, Transform& player, Ref<Transform>& enemy) {
    GameObject& root = struck.transform().root().gameObject();
    if (!root.CompareTag("Enemy")) return false;
    const AICharacterHealth* health = struck.GetComponentInParent<AICharacterHealth>();
    if (!health || health->isDead) return false;
    enemy = &root.transform();
    AICharacterControl* control = root.GetComponent<AICharacterControl>();
    if (!control) return true;
    int draw = struck.world().random.Range(0, 3);
    if (draw != 2 || Utils::isAnyMissionActive || Utils::isTutorialActive) {
        if (control->state != NPCState::Run) {
            control->target = &player;
            control->state = NPCState::Attack;
        }
    } else if (control->state != NPCState::Attack) {
        control->state = NPCState::Run;
    }
    return true;
}

bool CombatTargets::MeleeHit(GameObject& target, int damage, int reaction) {
    AICharacterHealth* health = target.GetComponentInParent<AICharacterHealth>();
    if (!health) return false;
    health->TakeDamage(damage, reaction);
    return true;
}

void CombatTargets::Panic(GameObject& struck, const Transform* spared) {
    GameObject& root = struck.transform().root().gameObject();
    if (!root.CompareTag("Enemy") || &root.transform() == spared) return;
    const AICharacterHealth* health = struck.GetComponentInParent<AICharacterHealth>();
    AICharacterControl* control = root.GetComponent<AICharacterControl>();
    if (!health || health->isDead || !control || !Bystander(*control)) return;
    control->state = NPCState::Run;
}

int CombatTargets::Blast(const Vector3& centre, float radius, int damage, const Vector3& forward) {
    // One entry per target: a person or a car with several colliders in the sphere is hit once.
    std::vector<const Object*> seen;
    int struck = 0;
    AudioManager* audio = AudioManager::Instance();
    for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
        GameObject& object = collider->gameObject();
        if (AICharacterHealth* person = object.GetComponentInParent<AICharacterHealth>()) {
            if (Contains(seen, person)) continue;
            seen.push_back(person);
            AICharacterControl* control = person->GetComponent<AICharacterControl>();
            if (control && control->isFriend) continue;
            if (control && !control->isPolice && !control->isGoon) control->state = NPCState::Run;
            person->TakeDamage(damage, kBlastReaction);
            ++struck;
            continue;
        }
        if (PoliceCar* police = object.GetComponentInParent<PoliceCar>()) {
            if (Contains(seen, police)) continue;
            seen.push_back(police);
            police->TakeDamage(damage);
            ++struck;
            continue;
        }
        if (TrafficVehicle* vehicle = object.GetComponentInParent<TrafficVehicle>()) {
            if (Contains(seen, vehicle)) continue;
            seen.push_back(vehicle);
            vehicle->TakeDamage(damage);
            ++struck;
            continue;
        }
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
