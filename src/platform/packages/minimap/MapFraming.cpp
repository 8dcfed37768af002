#include "platform/packages/minimap/MapFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Camera.h"

namespace engine {

MapPlacement MapFraming::Place(const Camera& camera, const Vector3& world, float inset, bool clampToEdge) {
    MapPlacement out;
    inset = std::clamp(inset, 0.0f, 0.49f);
    const Vector3 vp = camera.WorldToViewportPoint(world);
    const bool ahead = vp.z > 0;
    Vector2 point(vp.x, vp.y);
    out.inside = ahead && point.x >= inset && point.x <= 1 - inset && point.y >= inset && point.y <= 1 - inset;
    if (out.inside || !clampToEdge) {
        out.point = point;
        return out;
    }
    // Behind a perspective camera the projection mirrors: point the other way.
    Vector2 dir = point - Vector2(0.5f);
    if (!ahead) dir = -dir;
    const float reach = std::max(std::fabs(dir.x), std::fabs(dir.y));
    if (reach < 1e-6f) dir = Vector2(0, -1);
    out.point = Vector2(0.5f) + dir * ((0.5f - inset) / std::max(reach, 1e-6f));
    out.clamped = true;
    return out;
}

float MapFraming::Heading(const Camera& camera, const Vector3& world, const Vector3& forward) {
    Vector3 flat(forward.x, 0, forward.z);
    if (math::SqrLength(flat) < 1e-8f) return 0;
    const Vector3 a = camera.WorldToViewportPoint(world);
    const Vector3 b = camera.WorldToViewportPoint(world + math::Normalize(flat));
    // Viewport units are stretched by the aspect; compare in pixels.
    const float dx = (b.x - a.x) * static_cast<float>(camera.pixelWidth());
    const float dy = (b.y - a.y) * static_cast<float>(camera.pixelHeight());
    if (std::fabs(dx) + std::fabs(dy) < 1e-9f) return 0;
    return std::atan2(-dx, dy) * math::Rad2Deg;
}

}  // namespace engine
