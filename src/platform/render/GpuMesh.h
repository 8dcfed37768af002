#pragma once
// A mesh on the GPU: vertex array with positions (location 0) and normals
// (location 1) and an index buffer, plus the per-instance attributes the
// scene shaders read (locations 2..7: model matrix columns, colour, material
// parameters) bound to a shared instance buffer at a given offset. Owns its
// GL objects; move-only.
#include <cstddef>

#include "platform/graphics/MeshData.h"
#include "platform/render/GlApi.h"

namespace render {

// What each drawn instance carries; matches the shaders' instance inputs.
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];  // x: unlit (0/1), y: specular strength, z, w: unused
};

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const engine::MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    bool Empty() const { return indexCount == 0; }
    GLsizei IndexCount() const { return indexCount; }  // three per triangle
    // Draws `count` instances read from `instanceBuffer` starting at instance `first`.
    void DrawInstances(GLuint instanceBuffer, size_t first, size_t count) const;

private:
    void Release();
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

}  // namespace render
