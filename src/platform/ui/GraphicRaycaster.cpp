/*
 * Decides whether a canvas takes touches: with several receivers on the object, one enabled
 * receiver is enough.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"

namespace engine {

bool GraphicRaycaster::CanvasTakesTouches(const GameObject& canvasObject) {
    auto receivers = canvasObject.GetComponents<GraphicRaycaster>();
    if (receivers.empty()) return true;
    for (GraphicRaycaster* r : receivers)
        if (r->IsEnabled()) return true;
    return false;
}

}  // namespace engine
