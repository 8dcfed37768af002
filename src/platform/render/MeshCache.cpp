#include "platform/render/MeshCache.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/graphics/PrimitiveMeshes.h"

namespace render {

using engine::MeshData;
using engine::MeshShape;
using engine::PrimitiveMeshes;
using engine::Vector3;

namespace {

constexpr uint64_t CoarseBit = 1ull << 55;  // marks the coarse twin of a round shape's key
constexpr uint64_t FarBit = 1ull << 54;     // and its far twin

// The result depends on order, so the same values mixed in another sequence give another key.
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

// Rounding lets nearly equal sizes share a mesh: 0.5 and 0.5004 both give 500.
uint64_t Millimetres(float metres) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(metres * 1000))); }

// Capsules and cylinders are built along Y; this turns Y onto the wanted axis.
engine::Matrix4 AxisRotation(int axis) {
    // A turn of -90 degrees about Z takes +Y to +X; below, +90 degrees about X takes +Y to +Z.
    if (axis == 0) return glm::rotate(engine::Matrix4(1), -engine::math::Pi / 2, Vector3(0, 0, 1));
    if (axis == 2) return glm::rotate(engine::Matrix4(1), engine::math::Pi / 2, Vector3(1, 0, 0));
    return engine::Matrix4(1);
}

}  // namespace

const MeshCache::Entry* MeshCache::Find(uint64_t key, const std::function<MeshData()>& build) {
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second.get();
    MeshData data = build();
    auto entry = std::make_unique<Entry>();
    // Measured from the mesh origin, not the centre of its bounds, so culling must place the
    // sphere at that origin.
    for (const auto& v : data.vertices) entry->boundingRadius = std::max(entry->boundingRadius, glm::length(v.position));
    entry->mesh = GpuMesh(data);
    return meshes.emplace(key, std::move(entry)).first->second.get();
}

ResolvedShape MeshCache::Resolve(const ShapeDesc& shape, const OwnerName& owner) {
    ResolvedShape out;
    const Entry* entry = nullptr;
    const Entry* coarse = nullptr;
    const Entry* far = nullptr;
    engine::Matrix4 local = glm::translate(engine::Matrix4(1), shape.center);
    const float r = std::fabs(shape.radius);
    const uint64_t kind = static_cast<uint64_t>(shape.shape) << 56;
    switch (shape.shape) {
        case MeshShape::Box:
            entry = Find(kind, [] { return PrimitiveMeshes::Box(); });
            local = glm::scale(local, glm::abs(shape.size));
            break;
        case MeshShape::Sphere:
            // Full detail is for a few metres from the eye (a head, a ball): smooth at that size.
            entry = Find(kind, [] { return PrimitiveMeshes::Sphere(16, 12); });
            coarse = Find(kind | CoarseBit, [] { return PrimitiveMeshes::Sphere(10, 6); });
            far = Find(kind | FarBit, [] { return PrimitiveMeshes::Sphere(8, 5); });
            local = glm::scale(local, Vector3(2 * r));
            break;
        case MeshShape::Cylinder:
            entry = Find(kind, [] { return PrimitiveMeshes::Cylinder(); });
            coarse = Find(kind | CoarseBit, [] { return PrimitiveMeshes::Cylinder(10); });
            far = Find(kind | FarBit, [] { return PrimitiveMeshes::Cylinder(6); });
            local = glm::scale(local * AxisRotation(shape.axis), Vector3(2 * r, std::fabs(shape.height), 2 * r));
            break;
        case MeshShape::Plane:
            entry = Find(kind, [] { return PrimitiveMeshes::Plane(); });
            local = glm::scale(local, Vector3(std::fabs(shape.size.x), 1, std::fabs(shape.size.z)));
            break;
        case MeshShape::Capsule: {
            float h = std::fabs(shape.height);
            uint64_t key = Mix(Mix(kind, Millimetres(r)), Millimetres(h));
            entry = Find(key, [r, h] { return PrimitiveMeshes::Capsule(r, h, 14, 4); });
            coarse = Find(key ^ CoarseBit, [r, h] { return PrimitiveMeshes::Capsule(r, h, 8, 3); });
            far = Find(key ^ FarBit, [r, h] { return PrimitiveMeshes::Capsule(r, h, 6, 2); });
            local = local * AxisRotation(shape.axis);
            break;
        }
        case MeshShape::Convex: {
            static const std::vector<Vector3> none;
            const std::vector<Vector3>& points = shape.points ? *shape.points : none;
            uint64_t key = kind;
            for (const Vector3& p : points) {
                uint32_t bits[3];
                std::memcpy(bits, &p, sizeof(bits));
                key = Mix(Mix(Mix(key, bits[0]), bits[1]), bits[2]);
            }
            key = (key & ~(0xFFull << 56)) | kind;
            entry = Find(key, [&, key] {
                std::string error;
                MeshData hull = PrimitiveMeshes::ConvexHull(points, error);
                if (!error.empty() && reported.insert(key).second)
                    engine::Log::Error("Convex shape on '" + owner() + "' is not drawn: " + error);
                return hull;
            });
            break;
        }
        case MeshShape::Mesh: {
            if (!shape.mesh) return out;
            // Keyed by the shared data: objects sharing one mesh share its upload.
            uint64_t key = Mix(kind, reinterpret_cast<uintptr_t>(shape.mesh.get()));
            key = (key & ~(0xFFull << 56)) | kind;
            auto it = meshData.find(key);
            if (it == meshData.end()) meshData.emplace(key, shape.mesh);
            else if (it->second.lock() != shape.mesh) {
                // The address was reused by a new mesh: drop the old upload.
                meshes.erase(key);
                it->second = shape.mesh;
            }
            const MeshData& data = *shape.mesh;
            entry = Find(key, [&] { return data; });
            break;
        }
        default:
            if (reported.insert(kind).second)
                engine::Log::Error("Shape " + std::to_string(static_cast<int>(shape.shape)) + " on '" + owner() +
                                   "' is not a known shape (0 box .. 6 mesh); it is not drawn");
            return out;
    }
    if (!entry || entry->mesh.Empty()) return out;
    out.mesh = &entry->mesh;
    if (coarse && !coarse->mesh.Empty()) out.coarse = &coarse->mesh;
    if (far && !far->mesh.Empty()) out.far = &far->mesh;
    out.local = local;
    out.boundingRadius = entry->boundingRadius;
    return out;
}

}  // namespace render
