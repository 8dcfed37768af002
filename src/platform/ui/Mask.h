#pragma once
// Clips the widgets below it to its own rectangle (its axis-aligned bounds),
// for drawing and for touches: a touch outside the mask does not reach them.
// The mask's own graphic is drawn when showMaskGraphic.
#include "platform/engine/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
