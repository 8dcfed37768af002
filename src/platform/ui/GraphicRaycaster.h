#pragma once
// The touch receiver of a canvas. A canvas takes touches unless it carries a
// GraphicRaycaster that is disabled: switching the receiver off makes the
// whole canvas transparent to touches while it stays visible.
#include "platform/engine/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    // Whether canvas `canvasObject` takes touches now.
    static bool CanvasTakesTouches(const GameObject& canvasObject);
};

}  // namespace engine
