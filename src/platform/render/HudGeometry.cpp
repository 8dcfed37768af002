#include "platform/render/HudGeometry.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vector2;
namespace math = engine::math;

namespace {

constexpr int RoundSegments = 40;

// Keeps the part of a convex polygon where (p[axis] - limit) * side <= 0.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& polygon, int axis, float limit, float side) {
    std::vector<Vector2> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        float da = (a[axis] - limit) * side, db = (b[axis] - limit) * side;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Where a ray from `centre` at `degrees` leaves the unit square (or, for a
// round sprite swept about its centre, the inscribed ellipse).
Vector2 Boundary(Vector2 centre, float degrees, bool round) {
    Vector2 d(std::cos(degrees * math::Deg2Rad), std::sin(degrees * math::Deg2Rad));
    if (round) return Vector2(0.5f) + d * 0.5f;
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-7f) continue;
        float edge = d[axis] > 0 ? 1.0f : 0.0f;
        t = std::min(t, (edge - centre[axis]) / d[axis]);
    }
    return centre + d * std::max(t, 0.0f);
}

}  // namespace

std::vector<Vector2> HudGeometry::Outline(bool round) {
    if (!round) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2> points;
    for (int i = 0; i < RoundSegments; ++i) {
        float a = 2 * math::Pi * static_cast<float>(i) / RoundSegments;
        points.push_back(Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    return points;
}

std::vector<Vector2> HudGeometry::Fan(const std::vector<Vector2>& outline) {
    std::vector<Vector2> triangles;
    for (size_t i = 1; i + 1 < outline.size(); ++i) triangles.insert(triangles.end(), {outline[0], outline[i], outline[i + 1]});
    return triangles;
}

std::vector<Vector2> HudGeometry::Filled(bool round, HudFill method, int origin, float fill, bool clockwise) {
    fill = math::Clamp01(fill);
    origin = ((origin % 4) + 4) % 4;
    if (fill <= 0) return {};
    if (method == HudFill::Horizontal || method == HudFill::Vertical) {
        int axis = method == HudFill::Horizontal ? 0 : 1;
        // Origin 0 is the left (bottom) edge, any other the right (top) one.
        if (origin > 1) origin = 1;
        std::vector<Vector2> kept = origin == 0 ? ClipHalfPlane(Outline(round), axis, fill, 1)
                                                : ClipHalfPlane(Outline(round), axis, 1 - fill, -1);
        return Fan(kept);
    }
    // Angles counter-clockwise from +u; each sweep starts at the edge the
    // origin names and runs clockwise, or from the other end when not.
    Vector2 centre(0.5f, 0.5f);
    float span = 360, start = 0;
    if (method == HudFill::Radial90) {
        const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[] = {90, 0, -90, 180};
        centre = corners[origin];
        span = 90;
        start = starts[origin];
    } else if (method == HudFill::Radial180) {
        const Vector2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[] = {180, 90, 0, -90};
        centre = edges[origin];
        span = 180;
        start = starts[origin];
    } else {
        const float starts[] = {-90, 180, 90, 0};
        start = starts[origin];
    }
    const bool aroundCentre = method == HudFill::Radial360;
    float sweep = span * fill;
    float direction = clockwise ? -1.0f : 1.0f;
    if (!clockwise) start -= span * direction;  // the far end of the same sweep
    int steps = std::max(1, static_cast<int>(std::ceil(sweep / 4.5f)));
    std::vector<Vector2> triangles;
    Vector2 previous = Boundary(centre, start, round && aroundCentre);
    for (int i = 1; i <= steps; ++i) {
        float angle = start + direction * sweep * static_cast<float>(i) / steps;
        Vector2 next = Boundary(centre, angle, round && aroundCentre);
        // A sweep across a square's corner must pass through the corner.
        if (!(round && aroundCentre)) {
            float prevAngle = start + direction * sweep * static_cast<float>(i - 1) / steps;
            for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
                Vector2 d = corner - centre;
                if (glm::length(d) < 1e-6f) continue;
                float a = std::atan2(d.y, d.x) * math::Rad2Deg;
                // The corner's angle, brought into the step's range.
                float lo = std::min(prevAngle, angle), hi = std::max(prevAngle, angle);
                while (a < lo) a += 360;
                while (a > hi) a -= 360;
                if (a > lo && a < hi) {
                    triangles.insert(triangles.end(), {centre, previous, corner});
                    previous = corner;
                }
            }
        }
        triangles.insert(triangles.end(), {centre, previous, next});
        previous = next;
    }
    if (round && !aroundCentre) {
        // Corner and edge sweeps of a round sprite: the sector cut to the ellipse.
        std::vector<Vector2> clipped;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            std::vector<Vector2> tri = {triangles[i], triangles[i + 1], triangles[i + 2]};
            std::vector<Vector2> outline = Outline(true);
            // Clip the ellipse by the triangle's two sweep edges (it is convex).
            auto clipByEdge = [](const std::vector<Vector2>& poly, Vector2 a, Vector2 b) {
                std::vector<Vector2> out;
                Vector2 n(-(b - a).y, (b - a).x);
                for (size_t k = 0; k < poly.size(); ++k) {
                    const Vector2& p = poly[k];
                    const Vector2& q = poly[(k + 1) % poly.size()];
                    float dp = glm::dot(p - a, n), dq = glm::dot(q - a, n);
                    if (dp >= 0) out.push_back(p);
                    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
                }
                return out;
            };
            // Orient the triangle counter-clockwise so "inside" is on the left of each edge.
            Vector2 e1 = tri[1] - tri[0], e2 = tri[2] - tri[0];
            if (e1.x * e2.y - e1.y * e2.x < 0) std::swap(tri[1], tri[2]);
            for (int k = 0; k < 3 && !outline.empty(); ++k) outline = clipByEdge(outline, tri[k], tri[(k + 1) % 3]);
            std::vector<Vector2> fan = Fan(outline);
            clipped.insert(clipped.end(), fan.begin(), fan.end());
        }
        return clipped;
    }
    return triangles;
}

float HudGeometry::Area(const std::vector<Vector2>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

}  // namespace render
