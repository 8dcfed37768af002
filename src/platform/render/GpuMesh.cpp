/*
 * Uploads a mesh into a vertex array with its own vertex and index buffers, then draws it
 * repeatedly from an instance buffer the caller supplies. The constructor records the per-vertex
 * layout once, while DrawInstances re-points the per-instance attributes on each call that draws.
 * Both unbind the vertex array afterwards, so later buffer bindings cannot alter it.
 */
#include "platform/render/GpuMesh.h"

#include <utility>

namespace render {

GpuMesh::GpuMesh(const engine::MeshData& data) {
    // An empty mesh creates no GL objects and keeps indexCount at 0, which makes DrawInstances
    // return at once.
    if (data.Empty()) return;
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                           reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                           reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
    gl.GenBuffers(1, &indexBuffer);
    // The element buffer binding is stored in the bound vertex array, so this must happen while
    // vao is bound; binding vao later brings the indices back.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    // A divisor of 1 advances these attributes once per instance. Their pointers are left to
    // DrawInstances, which knows the instance buffer.
    for (GLuint location = 2; location <= 7; ++location) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribDivisor(location, 1);
    }
    gl.BindVertexArray(0);
    indexCount = static_cast<GLsizei>(data.indices.size());
}

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao(std::exchange(other.vao, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)),
      indexCount(std::exchange(other.indexCount, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        Release();
        vao = std::exchange(other.vao, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
    }
    return *this;
}

void GpuMesh::Release() {
    if (indexBuffer) gl.DeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) gl.DeleteBuffers(1, &vertexBuffer);
    if (vao) gl.DeleteVertexArrays(1, &vao);
    vao = vertexBuffer = indexBuffer = 0;
    indexCount = 0;
}

void GpuMesh::DrawInstances(GLuint instanceBuffer, size_t first, size_t count) const {
    if (Empty() || count == 0) return;
    gl.BindVertexArray(vao);
    // VertexAttribPointer captures whichever buffer is bound here, so this bind must precede the
    // calls below.
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no base instance, so the instance attributes are pointed at
    // this batch's slice of the shared buffer before each draw.
    const size_t base = first * sizeof(InstanceData);
    // A matrix input takes four consecutive locations, one 16-byte column each. InstanceData is 96
    // bytes, so with first = 10 the base is 960, and column 2 is read at location 4 from byte 992.
    for (GLuint column = 0; column < 4; ++column)
        gl.VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                               reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + column * 16));
    gl.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                           reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
    gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                           reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
    gl.DrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    gl.BindVertexArray(0);
}

}  // namespace render
