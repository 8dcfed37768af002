#pragma once
// A graphic showing a texture by name (what a render-to-texture camera draws
// into, see Camera::targetTexture) stretched over its rectangle, tinted by
// `color`. `uvRect` picks the part of the texture shown (x, y, width,
// height in 0..1, origin bottom-left). Headless there is no texture: it is
// laid out, hit-tested and faded as any graphic, only not drawn.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string texture;
    Vector4 uvRect{0, 0, 1, 1};
};

}  // namespace engine
