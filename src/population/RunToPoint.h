#pragma once
// Sends a character with the player's body to one point over the nav mesh,
// for scripted scenes: its agent plans, the body walks until it is there.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonCharacter;

class RunToPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> destination;
    engine::Ref<engine::NavMeshAgent> agent;
    float velocitySlowDownFactor = 1;
    engine::Ref<ThirdPersonCharacter> character;

    void Start() override;
    void Update() override;
    void SetTarget(engine::Transform* target);
};

}  // namespace game
