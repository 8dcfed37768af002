#include "platform/packages/minimap/MapIcon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

void MapIcon::SetOpacity(float value) { opacity = math::Clamp01(value); }

bool MapIcon::Marked(Vector3& position, Vector3& forward) const {
    const Transform* marked = target.Get();
    if (!marked) {
        if (!targetPath.empty()) return false;
        marked = &transform();
    }
    position = marked->position();
    forward = marked->forward();
    return true;
}

void MapIcon::Update() {
    if (targetPath.empty() || target.Get() || world().clock.unscaledTime < nextLookup) return;
    nextLookup = world().clock.unscaledTime + 1;
    if (GameObject* found = world().Find(targetPath)) target = &found->transform();
}

void MapIcon::LateUpdate() {
    const Transform* marked = target.Get();
    if (!marked || marked == &transform()) return;
    Vector3 forward = marked->forward();
    transform().SetPositionAndRotation(marked->position(), math::Euler(0, std::atan2(forward.x, forward.z) * math::Rad2Deg, 0));
}

void MapIcon::OnDisable() {
    if (GameObject* w = widget.Get(); w && w->activeSelf()) w->SetActive(false);
}

void MapIcon::OnDestroy() {
    if (GameObject* w = widget.Get()) world().Destroy(w);
}

}  // namespace engine
