/*
 * Builds an indexed triangle list in three flat arrays: vertex coordinates, vertex indices and one
 * area per triangle. Single triangles and boxes both go through AddVertex, and Append joins two
 * lists by shifting indices. The methods that add triangles keep the arrays in step, with three
 * indices for each area entry, so the area count serves as the triangle count. Bounds and Hash
 * read the result without changing it. Vertices are not shared between separate triangles or
 * boxes.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <cstring>

namespace engine {

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    // Index of the vertex just added: with 9 floats stored after the push, 9 / 3 - 1 gives 2.
    return static_cast<int>(vertices.size() / 3 - 1);
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    indices.push_back(AddVertex(a));
    indices.push_back(AddVertex(b));
    indices.push_back(AddVertex(c));
    areas.push_back(area);
}

void NavMeshGeometry::AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area) {
    Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on x, y and z, so corner 5 (binary 101) is +x, -y,
        // +z. The face table below relies on this numbering.
        Vector3 local = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corner[i] = Vector3(localToWorld * Vector4(local, 1.0f));
    }
    Vector3 middle = Vector3(localToWorld * Vector4(center, 1.0f));
    int base = AddVertex(corner[0]);
    // The other seven follow directly after corner 0, so base + i addresses corner i.
    for (int i = 1; i < 8; ++i) AddVertex(corner[i]);
    // Each face as two triangles; the winding is fixed against the box centre
    // so a mirrored transform still yields outward (upward on top) normals.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        const int tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : tris) {
            Vector3 a = corner[t[0]], b = corner[t[1]], c = corner[t[2]];
            Vector3 n = glm::cross(b - a, c - a);
            // A negative dot product means the normal points towards the centre; swapping the last
            // two indices then turns the triangle round.
            bool outward = glm::dot(n, (a + b + c) / 3.0f - middle) >= 0;
            indices.push_back(base + t[0]);
            indices.push_back(base + (outward ? t[1] : t[2]));
            indices.push_back(base + (outward ? t[2] : t[1]));
            areas.push_back(area);
        }
    }
}

void NavMeshGeometry::SetAreaFrom(size_t firstTriangle, int area) {
    for (size_t i = firstTriangle; i < areas.size(); ++i) areas[i] = area;
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    // Taken before the insert, while it still counts only the old vertices. With 8 present, the
    // other list's index 2 becomes 10.
    const int base = static_cast<int>(vertices.size() / 3);
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

bool NavMeshGeometry::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) return false;
    // Starting from a real vertex keeps the origin out of the bounds when all geometry lies away
    // from it.
    min = max = Vector3(vertices[0], vertices[1], vertices[2]);
    for (size_t i = 0; i < vertices.size(); i += 3) {
        Vector3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

namespace {
void Mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
}  // namespace

uint64_t NavMeshGeometry::Hash() const {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    uint64_t counts[3] = {vertices.size(), indices.size(), areas.size()};
    // The lengths go in first, so bytes moving from one array to the next still change the hash.
    Mix(h, counts, sizeof counts);
    Mix(h, vertices.data(), vertices.size() * sizeof(float));
    Mix(h, indices.data(), indices.size() * sizeof(int));
    Mix(h, areas.data(), areas.size() * sizeof(int));
    return h;
}

}  // namespace engine
