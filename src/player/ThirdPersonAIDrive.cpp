#include "player/ThirdPersonAIDrive.h"

#include "platform/engine/GameObject.h"
#include "player/ThirdPersonCharacter.h"

namespace game {

void ThirdPersonAIDrive::GetToHandle(engine::Transform* handleTrigger) {
    if (!handleTrigger) return;
    if (ThirdPersonCharacter* character = GetComponent<ThirdPersonCharacter>()) character->Teleport(*handleTrigger);
    OnReachingHandle.Invoke();
}

}  // namespace game
