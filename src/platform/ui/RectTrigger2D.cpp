/*
 * Builds a trigger's four corners in canvas space and tests two such quads for overlap by looking
 * for an axis that separates them. Enabling and disabling add the trigger to the world's
 * Trigger2DSystem and remove it.
 */
#include "platform/ui/RectTrigger2D.h"

#include <limits>

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Trigger2DSystem.h"

namespace engine {
namespace {

// Separating axis test for two convex quads.
bool SeparatedAlongEdges(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
    for (int i = 0; i < 4; ++i) {
        Vector2 edge = a[(i + 1) % 4] - a[i];
        Vector2 axis{-edge.y, edge.x};
        // An edge of a collapsed rectangle has no direction, so it offers no axis to test.
        if (glm::dot(axis, axis) < 1e-12f) continue;
        float aMin = std::numeric_limits<float>::max(), aMax = -aMin, bMin = aMin, bMax = -aMin;
        for (const Vector2& p : a) {
            float d = glm::dot(p, axis);
            aMin = std::min(aMin, d);
            aMax = std::max(aMax, d);
        }
        for (const Vector2& p : b) {
            float d = glm::dot(p, axis);
            bMin = std::min(bMin, d);
            bMax = std::max(bMax, d);
        }
        // Strict comparisons: rectangles that merely touch count as overlapping.
        if (aMax < bMin || bMax < aMin) return true;
    }
    return false;
}

}  // namespace

std::array<Vector2, 4> RectTrigger2D::CanvasCorners() const {
    RectFrame frame = RectTransform::FrameOf(gameObject());
    UIRect r = frame.rect;
    Vector2 centre = r.center() + offset;
    // One non-zero component is enough to replace both: size (40, 0) gives a rectangle of no
    // height, not the widget's height.
    Vector2 half = (size.x != 0 || size.y != 0) ? glm::abs(size) * 0.5f : r.size() * 0.5f;
    // Changed in local space, before the frame's matrix is applied, so offset and size turn and
    // scale with the widget.
    frame.rect = UIRect{centre - half, centre + half};
    return frame.CanvasCorners();
}

bool RectTrigger2D::Overlap(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
    // Both directions are needed, since the separating axis may belong to the edges of just one
    // quad.
    return !SeparatedAlongEdges(a, b) && !SeparatedAlongEdges(b, a);
}

bool RectTrigger2D::Overlaps(const RectTrigger2D& other) const { return Overlap(CanvasCorners(), other.CanvasCorners()); }

void RectTrigger2D::OnEnable() { world().System<Trigger2DSystem>().Add(*this); }

void RectTrigger2D::OnDisable() {
    if (Trigger2DSystem* system = world().FindSystem<Trigger2DSystem>()) system->Remove(*this);
}

}  // namespace engine
