#include "population/AICharacterControl.h"

#include <cmath>

#include "core/GameStateManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterHealth.h"
#include "population/AIThirdPersonCharacter.h"
#include "population/AIThirdPersonCombat.h"
#include "population/city/CityNavAreas.h"

namespace game {

using namespace engine;

namespace {
constexpr float kWanderStop = 0.2f;
constexpr float kWalkSpeed = 0.5f;
constexpr float kRunSpeed = 1;
constexpr float kArrivedSpeed = 0.1f;  // wished speed below which a wander point counts as reached
}  // namespace

NavMeshAgent* AICharacterControl::agent() const { return agentRef.Get(); }
AIThirdPersonCharacter* AICharacterControl::character() const { return characterRef.Get(); }

void AICharacterControl::Start() {
    agentRef = GetComponentInChildren<NavMeshAgent>(true);
    characterRef = GetComponent<AIThirdPersonCharacter>();
    animator = GetComponent<Animator>();
    combat = GetComponent<AIThirdPersonCombat>();
    if (NavMeshAgent* a = agentRef.Get()) {
        a->updateRotation = false;
        a->updatePosition = false;
    } else {
        Log::Error("AICharacterControl on '" + gameObject().name + "' has no NavMeshAgent; it stands still");
    }
    if (isIdle) initialTarget = target;
    if (state == NPCState::Attack) SetTarget(target.Get());
    if (isPolice) PlayRandom(taunts);
}

void AICharacterControl::SetTarget(Transform* t) {
    target = t;
    NavMeshAgent* a = agentRef.Get();
    if (!a) return;
    if (t && a->isOnNavMesh) a->SetDestination(t->position());
    a->stoppingDistance = kCloseStop;
    if (isPolice || isGoon) a->stoppingDistance = isIdle ? kCloseStop : kShooterStop;
    a->speed = kRunSpeed;
    a->areaMask = NavMesh::AllAreas;
    velocitySlowDownFactor = 1;
    doNoteTime = true;
}

bool AICharacterControl::TargetHasLivingPlayer() const {
    const Transform* t = target.Get();
    const ThirdPersonHealth* health = t ? t->gameObject().GetComponent<ThirdPersonHealth>() : nullptr;
    return health && health->health > 0;
}

bool AICharacterControl::TargetHasLivingPerson() const {
    const Transform* t = target.Get();
    const AICharacterHealth* health = t ? t->gameObject().GetComponent<AICharacterHealth>() : nullptr;
    return health && health->health > 0;
}

void AICharacterControl::SetCanFight(bool value) {
    if (AIThirdPersonCombat* c = combat.Get()) c->canFight = value;
}

bool AICharacterControl::WanderPath() {
    NavMeshAgent* a = agentRef.Get();
    if (a->pathPending) return false;
    MuckAbout();
    return true;
}

void AICharacterControl::Update() {
    NavMeshAgent* a = agentRef.Get();
    if (!a || !a->IsActiveAndEnabled()) return;
    a->nextPosition = transform().position();
    const float now = static_cast<float>(Time().time);

    switch (state) {
    case NPCState::Run:
        if (doNoteTime) {
            lastRunStartTime = now;
            doNoteTime = false;
            PlayRandom(coward);
        }
        if (now - lastRunStartTime > kRunDuration) {
            state = NPCState::Muck;
            break;
        }
        if (!WanderPath()) return;
        break;
    case NPCState::Attack: {
        if (isPolice && isGoon) {
            if (!WanderPath()) return;
            break;
        }
        if (doSetTarget) {
            PlayRandom(taunts);
            SetTarget(target.Get());
            doSetTarget = false;
            OnFightStart.Invoke();
        }
        bool chase = false;
        if (isIdle) {
            chase = true;
            if (isPolice) Log::Info("isPolice and Attack == Police here");
        } else if (isPolice) {
            chase = TargetHasLivingPlayer();
            if (!chase) state = NPCState::Run;
        } else if (isGoon) {
            chase = TargetHasLivingPlayer() || TargetHasLivingPerson();
            if (!chase) state = NPCState::Run;
        } else {
            chase = TargetHasLivingPlayer();
            if (!chase) state = NPCState::Muck;
        }
        if (chase)
            if (const Transform* t = target.Get()) {
                Vector3 goal = t->position();
                // Replanning is only worth it once the target has moved.
                if (math::SqrLength(goal - a->destination) > 0.01f || !a->hasPath) a->SetDestination(goal);
            }
        break;
    }
    default:
        if (!WanderPath()) return;
        break;
    }

    // Move, or stand and strike when in reach.
    AIThirdPersonCharacter* body = characterRef.Get();
    if (a->remainingDistance > a->stoppingDistance) {
        if (state == NPCState::Attack) SetCanFight(false);
        if (body) body->Move(a->desiredVelocity / velocitySlowDownFactor, false, false);
    } else {
        if (body) body->Move(Vector3(0), false, false);
        const Transform* t = target.Get();
        if (state == NPCState::Attack && !isIdle && t &&
            math::Distance(t->position(), transform().position()) <= a->stoppingDistance + kReachSlack) {
            RotateToFaceEnemy();
            SetCanFight(true);
            Log::Info("Can fight");
        } else {
            SetCanFight(false);
        }
    }

    // Give up.
    if (state != NPCState::Attack) return;
    if (const Transform* t = target.Get();
        t && math::Distance(t->position(), transform().position()) > giveUpDistance) {
        if (isIdle) {
            target = initialTarget;
        } else {
            state = NPCState::Muck;
            didGaveUpChase = true;
        }
    }
    if (isPolice && !isIdle && state == NPCState::Attack) {
        GameStateManager* gsm = GameStateManager::Instance();
        if (gsm && gsm->wantedStars <= 0) {
            state = NPCState::Muck;
            didGaveUpChase = true;
        }
    }
}

void AICharacterControl::MuckAbout() {
    NavMeshAgent* a = agentRef.Get();
    if (!a) return;
    a->areaMask = CityNavAreas::Pedestrian();
    a->stoppingDistance = kWanderStop;
    a->speed = kWalkSpeed;
    if (state == NPCState::Run) {
        a->speed = kRunSpeed;
        a->areaMask = NavMesh::AllAreas;
    }
    velocitySlowDownFactor = 1;
    if (math::Length(a->desiredVelocity) < kArrivedSpeed && a->isOnNavMesh) a->SetDestination(GetRandomTargetPoint());
    doSetTarget = true;
    if (state == NPCState::Muck) doNoteTime = true;
    SetCanFight(false);
    if (didGaveUpChase) {
        NavMeshHit hit;
        if (a->SamplePathPosition(0, 1, hit)) {
            Log::Info(std::to_string(hit.mask));
            if ((hit.mask & CityNavAreas::Pedestrian()) != 0) {
                a->areaMask = CityNavAreas::Pedestrian();
                didGaveUpChase = false;
            }
        }
    }
}

Vector3 AICharacterControl::GetRandomTargetPoint() {
    GameStateManager* gsm = GameStateManager::Instance();
    const GameObject* player = gsm ? gsm->player.Get() : nullptr;
    Vector3 centre = player ? player->transform().position() : transform().position();
    Vector3 point = centre + world().random.InsideUnitSphere() * kWanderRadius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, hit, kWanderRadius, CityNavAreas::Pedestrian())) return hit.position;
    return Vector3(0);
}

void AICharacterControl::RotateToFaceEnemy() {
    const Transform* t = target.Get();
    if (!t) return;
    Vector3 local = transform().InverseTransformPoint(t->position());
    transform().Rotate(Vector3(0, std::atan2(local.x, local.z) * 57.29578f, 0));
}

void AICharacterControl::Terrified(bool scared) {
    if (Animator* a = animator.Get()) a->SetLayerWeight(2, scared ? 1.0f : 0.0f);
}

void AICharacterControl::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider.Get();
    const Rigidbody* otherBody = collision.rigidbody.Get();
    if (!other || !otherBody || !other->gameObject().CompareTag("Vehicle")) return;
    if (math::Length(otherBody->velocity()) <= kRunOverSpeed) return;
    GameObject& me = gameObject();
    world().Destroy(this);
    if (Rigidbody* rb = me.GetComponent<Rigidbody>()) rb->SetKinematic(true);
    if (Collider* capsule = me.GetComponent<CapsuleCollider>()) capsule->SetTrigger(true);
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    if (NavMeshAgent* a = agentRef.Get()) world().Destroy(a);
    if (AICharacterHealth* health = me.GetComponent<AICharacterHealth>()) health->TakeDamage(200, 0);
    PlayRandom(deathSoundClips);
    world().Destroy(&me, kRunOverRemoval);
}

void AICharacterControl::PlayRandom(const std::vector<std::string>& clips) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source || clips.empty()) return;
    source->PlayOneShot(clips[static_cast<size_t>(world().random.Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace game
