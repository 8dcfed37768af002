#pragma once
// A directional light (the sun): it shines along its transform's forward
// (+Z). The renderer uses the brightest enabled light on an active object;
// without one, a default sun shines down and away from the camera's start.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class LightType : int { Directional = 0 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;  // 0..8
    bool shadows = true;

    // The direction the light travels, in world space.
    Vector3 Direction() const;

    // The enabled light the renderer uses, or null.
    static Light* Sun();
};

}  // namespace engine
