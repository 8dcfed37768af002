/*
 * Filters trigger callbacks by tag, using the same test for entering and leaving.
 */
#include "missions/TriggerEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

bool TriggerEvent::Matches(engine::Collider& other) const {
    engine::GameObject& object = other.gameObject();
    // Only one tag is ever compared: with the root check on, tagg is ignored, and with it off,
    // parentTagg is.
    if (checkParentTagInstead) return object.transform().root().gameObject().CompareTag(parentTagg);
    return object.CompareTag(tagg);
}

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (Matches(other)) OnEnterTrigger.Invoke();
}

void TriggerEvent::OnTriggerExit(engine::Collider& other) {
    if (Matches(other)) OnExitTrigger.Invoke();
}

}  // namespace game
