#pragma once
// Holds the triangle mesh of its object (in the object's local space), for a
// MeshRenderer of shape Mesh and for tools that read the geometry (the lane
// node placer). Scene files (and copies) give the mesh as `vertices`
// ([x, y, z] each) and `triangles` (three indices each), with flat normals;
// code may hand over a built mesh with SetMesh, which many objects can share
// (it is not copied by Instantiate).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/graphics/MeshData.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // The mesh in use: the one set by SetMesh, else the one built from
    // `vertices` and `triangles` (rebuilt when they change). Null when empty
    // or when an index is out of range (reported once).
    std::shared_ptr<const MeshData> sharedMesh() const;
    void SetMesh(std::shared_ptr<const MeshData> mesh);

    // Triangles with a flat normal each (vertices are not shared between
    // triangles); an index outside the vertex list gives null and a reason.
    static std::shared_ptr<MeshData> Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                           std::string& error);

private:
    mutable std::shared_ptr<const MeshData> mesh;
    mutable std::vector<Vector3> builtVertices;
    mutable std::vector<int> builtTriangles;
    mutable bool reported = false;
    bool explicitMesh = false;
};

}  // namespace engine
