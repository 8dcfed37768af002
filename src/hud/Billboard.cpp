#include "hud/Billboard.h"

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"

namespace game {

using namespace engine;

void Billboard::Start() {
    GameStateManager* state = GameStateManager::Instance();
    if (GameObject* rig = state ? state->cameraRig.Get() : nullptr) mainCam = rig->GetComponentInChildren<Camera>(true);
}

void Billboard::Update() {
    Camera* cam = mainCam.Get();
    GameStateManager* state = GameStateManager::Instance();
    GameObject* rig = state ? state->cameraRig.Get() : nullptr;
    if (!cam || !rig || !rig->activeInHierarchy()) return;
    Vector3 at = cam->transform().position();
    transform().LookAt(Vector3(at.x, transform().position().y, at.z));
}

}  // namespace game
