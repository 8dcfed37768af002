/*
 * Generates triangle meshes in three ways. Round shapes are profiles in a (radius, Y) half-plane
 * that Revolve sweeps about the Y axis, with Disc closing the cylinder's ends; both leave the
 * winding to AddTriangle. Flat shapes go through Quad, which relies on its caller's choice of edge
 * directions instead. ConvexHull stands apart: it finds the supporting planes of a point set and
 * triangulates the points on each. Revolve, Disc and Quad append to the mesh they are given and
 * offset their indices by the vertices already there, so they can be combined in one mesh.
 */
#include "platform/graphics/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct ProfilePoint {
    float radius, y;  // position in the (radial, Y) half-plane
    float nr, ny;     // normal in the same half-plane
};

// Every primitive here is convex around the origin, so a triangle faces
// outwards exactly when its normal points away from the origin; fixing the
// winding that way keeps the generators free of orientation bookkeeping.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = mesh.vertices[a].position;
    const Vector3& pb = mesh.vertices[b].position;
    const Vector3& pc = mesh.vertices[c].position;
    Vector3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, n) < 1e-14f) return;  // collapsed at a pole
    // The sum is three times the centroid, so its sign against the normal tells an outward
    // triangle from an inward one.
    if (glm::dot(n, pa + pb + pc) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Each ring has segments + 1 vertices, the last repeating the first position, so no index has to
// wrap. With 24 segments the stride is 25, and the first cell of an empty mesh is a=0, b=1, c=25,
// d=26.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(phi), sn = std::sin(phi);
            mesh.vertices.push_back({Vector3(p.radius * c, p.y, p.radius * sn), math::Normalize(Vector3(p.nr * c, p.ny, p.nr * sn))});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + ring * stride + s, b = a + 1, c = a + stride, d = c + 1;
            AddTriangle(mesh, a, c, b);
            AddTriangle(mesh, b, c, d);
        }
    }
}

// The rim gets vertices of its own so that the flat normal does not blend with the side's.
// AddTriangle takes the winding from the positions, so `y` must be non-zero and share its sign
// with `ny`.
void Disc(MeshData& mesh, float y, float radius, float ny, int segments) {
    uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({Vector3(0, y, 0), Vector3(0, ny, 0)});
    for (int s = 0; s < segments; ++s) {
        float phi = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({Vector3(radius * std::cos(phi), y, radius * std::sin(phi)), Vector3(0, ny, 0)});
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(mesh, centre, centre + 1 + s, centre + 1 + (s + 1) % segments);
}

// `u` and `v` are half edges: the corners lie at plus and minus each from the centre, which sits
// `offset` along `n`.
void Quad(MeshData& mesh, const Vector3& n, const Vector3& u, const Vector3& v, float offset) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    Vector3 c = n * offset;
    for (Vector3 corner : {c - u - v, c + u - v, c + u + v, c - u + v}) mesh.vertices.push_back({corner, n});
    // u x v == n, so these are counter-clockwise seen from outside.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

MeshData PrimitiveMeshes::Box() {
    MeshData mesh;
    const Vector3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    Quad(mesh, {1, 0, 0}, y, z, 0.5f);
    Quad(mesh, {-1, 0, 0}, z, y, 0.5f);
    Quad(mesh, {0, 1, 0}, z, x, 0.5f);
    Quad(mesh, {0, -1, 0}, x, z, 0.5f);
    Quad(mesh, {0, 0, 1}, x, y, 0.5f);
    Quad(mesh, {0, 0, -1}, y, x, 0.5f);
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    // Z comes before X because their cross product in that order points to +Y; swapped, the
    // triangles would face down.
    Quad(mesh, {0, 1, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, 0);
    return mesh;
}

MeshData PrimitiveMeshes::Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    // Runs from the top pole to the bottom one. With the defaults, 16 bands of 48 triangles, less
    // 24 collapsed at each pole, leave 720.
    for (int i = 0; i <= rings; ++i) {
        float theta = math::Pi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    MeshData mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

MeshData PrimitiveMeshes::Cylinder(int segments) {
    MeshData mesh;
    Revolve(mesh, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, segments);
    Disc(mesh, 0.5f, 0.5f, 1, segments);
    Disc(mesh, -0.5f, 0.5f, -1, segments);
    return mesh;
}

MeshData PrimitiveMeshes::Capsule(float radius, float height, int segments, int capRings) {
    float r = std::max(std::fabs(radius), 1e-4f);
    // Half the straight part's length, zero when the height is under two radii. Radius 0.5 and
    // height 2 give 0.5, putting the top at 1.
    float half = std::max(std::fabs(height) * 0.5f - r, 0.0f);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {
        float theta = 0.5f * math::Pi * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({r * std::sin(theta), half + r * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    // The equator is repeated at -half, and the band between the two copies forms the straight
    // side. At half 0 the copies coincide and AddTriangle drops that band, leaving a sphere.
    for (int i = 0; i <= capRings; ++i) {
        float theta = 0.5f * math::Pi * (1 + static_cast<float>(i) / static_cast<float>(capRings));
        profile.push_back({r * std::sin(theta), -half + r * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    MeshData mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

MeshData PrimitiveMeshes::ConvexHull(const std::vector<Vector3>& input, std::string& error) {
    // Cleared up front so that an empty string afterwards means success.
    error.clear();
    if (static_cast<int>(input.size()) > MaxHullPoints) {
        error = std::to_string(input.size()) + " points are more than the " + std::to_string(MaxHullPoints) +
                " a convex shape may have";
        return {};
    }
    // Brute force over point triples: exact and plenty fast at this size,
    // and it handles coplanar points (boxes given by their corners) cleanly.
    float extent = 0;
    for (const Vector3& p : input) extent = std::max(extent, glm::length(p));
    // The tolerance grows with the farthest point's distance from the origin: the corners of a
    // centred unit cube, at 0.866, give about 0.0000866.
    const float eps = std::max(extent, 1e-3f) * 1e-4f;
    std::vector<Vector3> points;
    for (const Vector3& p : input)
        if (std::none_of(points.begin(), points.end(), [&](const Vector3& q) { return glm::distance(p, q) <= eps; }))
            points.push_back(p);

    struct Face {
        Vector3 normal;
        float d;
    };
    std::vector<Face> faces;
    MeshData mesh;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                Vector3 normal = glm::cross(points[j] - points[i], points[k] - points[i]);
                float len = glm::length(normal);
                // The length is twice the triangle's area, so this skips triples that lie on a
                // line.
                if (len <= eps * eps) continue;
                normal /= len;
                float d = glm::dot(normal, points[i]);
                bool above = false, below = false;
                for (const Vector3& p : points) {
                    float dist = glm::dot(normal, p) - d;
                    above |= dist > eps;
                    below |= dist < -eps;
                }
                // Points on both sides mean the plane cuts through the set and carries no hull
                // face.
                if (above && below) continue;
                // Turned so that the points lie behind the plane, which makes the normal point
                // outwards.
                if (above) {
                    normal = -normal;
                    d = -d;
                }
                if (!above && !below) continue;  // every point on one plane: no volume from here
                // A face with more than three points turns up once per triple: a cube side's four
                // corners give four.
                bool seen = std::any_of(faces.begin(), faces.end(), [&](const Face& f) {
                    return glm::dot(f.normal, normal) > 1 - 1e-4f && std::fabs(f.d - d) <= eps;
                });
                if (seen) continue;
                faces.push_back({normal, d});

                // The face is the 2D hull of every point on its plane.
                Vector3 u = math::Normalize(points[j] - points[i]);
                Vector3 v = glm::cross(normal, u);
                std::vector<Vector3> onPlane;
                for (const Vector3& p : points)
                    if (std::fabs(glm::dot(normal, p) - d) <= eps) onPlane.push_back(p);
                auto key = [&](const Vector3& p) { return Vector2(glm::dot(p, u), glm::dot(p, v)); };
                std::sort(onPlane.begin(), onPlane.end(), [&](const Vector3& a, const Vector3& b) {
                    Vector2 ka = key(a), kb = key(b);
                    return ka.x < kb.x || (ka.x == kb.x && ka.y < kb.y);
                });
                // Positive when o, a, b turn left in (u, v), which is counter-clockwise seen from
                // outside.
                auto turn = [&](const Vector3& o, const Vector3& a, const Vector3& b) {
                    Vector2 ko = key(o), ka = key(a), kb = key(b);
                    return (ka.x - ko.x) * (kb.y - ko.y) - (ka.y - ko.y) * (kb.x - ko.x);
                };
                std::vector<Vector3> ring;
                // A monotone chain over the sorted points: the first pass builds the lower half
                // and the second the upper. Popping where there is no clear left turn also drops
                // points along an edge, and each pass removes its last point because the other
                // half starts with it.
                for (int pass = 0; pass < 2; ++pass) {
                    size_t start = ring.size();
                    for (size_t m = 0; m < onPlane.size(); ++m) {
                        const Vector3& p = pass == 0 ? onPlane[m] : onPlane[onPlane.size() - 1 - m];
                        while (ring.size() >= start + 2 && turn(ring[ring.size() - 2], ring.back(), p) <= eps * eps)
                            ring.pop_back();
                        ring.push_back(p);
                    }
                    ring.pop_back();
                }
                if (ring.size() < 3) continue;
                uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
                // Faces do not share vertices, so each keeps its flat normal.
                for (const Vector3& p : ring) mesh.vertices.push_back({p, normal});
                // u x v == normal and the ring runs counter-clockwise in (u, v).
                for (uint32_t m = 1; m + 1 < ring.size(); ++m)
                    mesh.indices.insert(mesh.indices.end(), {base, base + m, base + m + 1});
            }
    if (mesh.Empty() || mesh.Volume() <= eps * eps * eps) {
        error = std::to_string(input.size()) + " points do not span a volume (a convex shape needs at least four "
                "points not on one plane)";
        return {};
    }
    return mesh;
}

}  // namespace engine
