#pragma once
// The tints a control puts on its target graphic per state. Touch screens
// have no hover, so highlightedColor is kept for designers' data only.
#include "platform/engine/Math.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

}  // namespace engine
