#pragma once
// The tints a control puts on its target graphic per state. Touch screens
// have no hover, so highlightedColor is kept for designers' data only;
// selectedColor marks the control that has keyboard / gamepad focus. A tint
// multiplies the graphic's colour and may exceed 1 to brighten it (the result
// is clamped), so the default focus tint lights up the game's dark buttons.
#include "platform/engine/Math.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{3.5f, 2.8f, 1.0f, 1.15f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

}  // namespace engine
