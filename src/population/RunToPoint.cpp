#include "population/RunToPoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/ThirdPersonCharacter.h"

namespace game {

using namespace engine;

void RunToPoint::Start() {
    agent = GetComponentInChildren<NavMeshAgent>(true);
    character = GetComponent<ThirdPersonCharacter>();
    SetTarget(destination.Get());
}

void RunToPoint::SetTarget(Transform* target) {
    NavMeshAgent* a = agent.Get();
    if (!a || !target) return;
    a->SetDestination(target->position());
    a->stoppingDistance = 0.9f;
    a->speed = 1;
    a->areaMask = NavMesh::AllAreas;
    velocitySlowDownFactor = 1;
}

void RunToPoint::Update() {
    NavMeshAgent* a = agent.Get();
    ThirdPersonCharacter* body = character.Get();
    if (!a || !body || !a->IsActiveAndEnabled()) return;
    // Once there the body is told to stand: left without a move it would
    // keep the last one's gait and run on past the point.
    if (a->remainingDistance > a->stoppingDistance)
        body->Move(a->desiredVelocity / velocitySlowDownFactor, false, false, false);
    else
        body->Move(Vector3(0), false, false, false);
}

}  // namespace game
