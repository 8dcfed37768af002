#include "population/DestroyWhenFar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "population/AICharacterControl.h"
#include "population/AIContoller.h"
#include "population/CreateAI.h"

namespace game {

using namespace engine;

void DestroyWhenFar::Update() {
    if (destroyCalled) return;
    AIContoller* registry = AIContoller::manager.Get();
    const Transform* player = registry ? registry->player.Get() : nullptr;
    if (!player) return;
    if (math::SqrLength(transform().position() - player->position()) <= clearDistance * clearDistance) return;
    destroyCalled = true;
    GameObject* root = myRoot ? myRoot.Get() : &gameObject();
    if (const AICharacterControl* control = root->GetComponentInChildren<AICharacterControl>(true);
        control && control->isPolice)
        if (CreateAI* spawner = registry->createAI.Get()) spawner->ForgetOfficer(control->gameObject());
    if (human) registry->currentHumans -= 1;
    if (vehicle) registry->currentVehicles -= 1;
    world().Destroy(root);
}

}  // namespace game
