#include "core/Static_Batching.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

using namespace engine;

namespace {
void MarkStatic(GameObject& object) {
    object.SetStatic(true);
    for (Transform* child : object.transform().Children()) MarkStatic(child->gameObject());
}
}  // namespace

void Static_Batching::Start() {
    for (Transform* child : transform().Children()) {
        newThing = &child->gameObject();
        MarkStatic(*newThing);
    }
}

}  // namespace game
