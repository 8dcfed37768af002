#pragma once
// A rectangle trigger for screen-space games (the maze): the object's widget
// rectangle in canvas space, moved by offset and, when size is non-zero,
// resized to size (canvas units, about the rectangle's centre). Rotated and
// scaled widgets overlap by their true corners. Every pair of enabled
// triggers is checked once per frame, after Update, pointer drags and tweens;
// when two start or stop overlapping, the ITrigger2DReceiver components of
// both objects are told.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTrigger2D : public Component {
public:
    Vector2 offset{0, 0};
    Vector2 size{0, 0};

    // Bottom-left, top-left, top-right, bottom-right in canvas units.
    std::array<Vector2, 4> CanvasCorners() const;
    bool Overlaps(const RectTrigger2D& other) const;
    static bool Overlap(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
