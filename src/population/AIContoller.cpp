#include "population/AIContoller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "population/CreateAI.h"

namespace game {

using namespace engine;

Ref<AIContoller> AIContoller::manager;

void AIContoller::FindPlayer() {
    FreeLookRig* rig = cameraRig.Get();
    if (!rig) return;
    if (Transform* t = rig->target.Get()) {
        player = t;
    } else if (GameObject* tagged = world().FindWithTag("Player")) {
        // An empty follow target means the rig follows the object tagged "Player".
        player = &tagged->transform();
    }
}

void AIContoller::Awake() {
    if (!cameraRig) Log::Error("AIContoller on '" + gameObject().name + "' needs its cameraRig");
    FindPlayer();
    manager = this;
    if (FreeLookRig* rig = cameraRig.Get()) createAI = rig->GetComponent<CreateAI>();
}

void AIContoller::Start() {
    if (CreateAI* spawner = createAI.Get()) spawner->TickUpdate();
}

void AIContoller::Update() {
    if (TouchInput::Current().GetKeyDown(KeyCode::R)) {
        world().Scenes().ReloadActiveScene();
        return;
    }
    // The player may be placed after the registry woke.
    if (!player) FindPlayer();
    if (!showStatus) return;
    frameCount += 1;
    dt += Time().deltaTime;
    float period = 1.0f / updateRate;
    if (dt > period) {
        fps = static_cast<float>(frameCount) / dt;
        frameCount = 0;
        dt -= period;
    }
}

}  // namespace game
