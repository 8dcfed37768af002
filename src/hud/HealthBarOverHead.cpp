#include "hud/HealthBarOverHead.h"

#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"

namespace game {

using namespace engine;

void HealthBarOverHead::LateUpdate() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    Vector3 away = transform().position() - cam->transform().position();
    if (math::SqrLength(away) > 1e-6f) transform().SetRotation(math::LookRotation(away));
}

}  // namespace game
