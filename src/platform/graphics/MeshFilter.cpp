#include "platform/graphics/MeshFilter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

std::shared_ptr<MeshData> MeshFilter::Build(const std::vector<Vector3>& points, const std::vector<int>& indices,
                                            std::string& error) {
    if (indices.size() % 3 != 0) {
        error = "triangles has " + std::to_string(indices.size()) + " indices, not a multiple of three";
        return nullptr;
    }
    auto data = std::make_shared<MeshData>();
    data->vertices.reserve(indices.size());
    data->indices.reserve(indices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        Vector3 corner[3];
        for (int k = 0; k < 3; ++k) {
            int i = indices[t + k];
            if (i < 0 || static_cast<size_t>(i) >= points.size()) {
                error = "triangle index " + std::to_string(i) + " at " + std::to_string(t + k) + " is outside the " +
                        std::to_string(points.size()) + " vertices";
                return nullptr;
            }
            corner[k] = points[static_cast<size_t>(i)];
        }
        Vector3 normal = math::Normalize(math::Cross(corner[1] - corner[0], corner[2] - corner[0]));
        for (const Vector3& c : corner) {
            data->indices.push_back(static_cast<uint32_t>(data->vertices.size()));
            data->vertices.push_back(MeshVertex{c, normal});
        }
    }
    return data;
}

std::shared_ptr<const MeshData> MeshFilter::sharedMesh() const {
    if (explicitMesh) return mesh;
    if (vertices != builtVertices || triangles != builtTriangles || (!mesh && !reported && !triangles.empty())) {
        builtVertices = vertices;
        builtTriangles = triangles;
        std::string error;
        auto built = triangles.empty() ? nullptr : Build(vertices, triangles, error);
        if (!built && !error.empty() && !reported) {
            Log::Error("MeshFilter on '" + gameObject().Path() + "': " + error);
            reported = true;
        }
        mesh = std::move(built);
    }
    return mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<const MeshData> value) {
    mesh = std::move(value);
    explicitMesh = mesh != nullptr;
}

}  // namespace engine
