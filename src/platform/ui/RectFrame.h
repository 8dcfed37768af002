#pragma once
// Where a widget's rectangle stands: the mapping from its local space (origin
// at its pivot, canvas units, y up) to canvas space (origin at the screen's
// bottom-left, canvas units, y up), its local rectangle, and how canvas units
// map to screen pixels (origin top-left, y down).
#include <array>

#include <glm/mat3x3.hpp>

#include "platform/engine/Math.h"
#include "platform/ui/UIRect.h"

namespace engine {

struct RectFrame {
    glm::mat3 toCanvas{1.0f};
    UIRect rect;                 // local, relative to the pivot
    float pixelsPerUnit = 1.0f;  // canvas scale factor
    float screenHeight = 0.0f;   // pixels

    Vector2 LocalToCanvas(Vector2 local) const {
        glm::vec3 p = toCanvas * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    Vector2 CanvasToLocal(Vector2 canvas) const {
        glm::vec3 p = glm::inverse(toCanvas) * glm::vec3(canvas, 1.0f);
        return {p.x, p.y};
    }
    Vector2 CanvasToScreen(Vector2 canvas) const {
        return {canvas.x * pixelsPerUnit, screenHeight - canvas.y * pixelsPerUnit};
    }
    Vector2 ScreenToCanvas(Vector2 screen) const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
        return {screen.x / ppu, (screenHeight - screen.y) / ppu};
    }
    // Bottom-left, top-left, top-right, bottom-right, in canvas units.
    std::array<Vector2, 4> CanvasCorners() const {
        return {LocalToCanvas(rect.min), LocalToCanvas({rect.min.x, rect.max.y}), LocalToCanvas(rect.max),
                LocalToCanvas({rect.max.x, rect.min.y})};
    }
    // Whether the local rectangle is flattened to nothing (zero scale), so no point maps back.
    bool Degenerate() const { return std::fabs(glm::determinant(toCanvas)) < 1e-12f; }
};

}  // namespace engine
