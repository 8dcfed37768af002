#include "platform/engine/TransformWatch.h"

#include "platform/engine/Transform.h"

namespace engine {

TransformWatch::~TransformWatch() { Watch(nullptr); }

void TransformWatch::Watch(Transform* transform) {
    if (transform == target) return;
    if (target) target->RemoveWatch(*this);
    target = transform;
    if (target) target->AddWatch(*this);
}

void TransformWatch::Rearm() {
    if (target) target->ClearTold();
}

}  // namespace engine
