#pragma once
// World-level look of a scene: the sky gradient, ambient light and distance
// fog. Put one on any object of a scene; the renderer uses the first enabled
// one on an active object, and the defaults below when there is none.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color skyColor{0.36f, 0.58f, 0.86f, 1};      // straight up
    Color horizonColor{0.74f, 0.84f, 0.93f, 1};  // at the horizon, and the fog's colour
    Color groundColor{0.32f, 0.30f, 0.28f, 1};   // ambient light from below
    Color ambientColor{0.55f, 0.60f, 0.68f, 1};  // ambient light from above
    float ambientIntensity = 1;
    bool fog = true;
    float fogStart = 80;   // metres from the camera
    float fogEnd = 450;

    // The settings in use, or null when the defaults apply.
    static RenderSettings* Active();
};

}  // namespace engine
