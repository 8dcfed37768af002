#pragma once
// The GPU meshes of every shape drawn so far. Unit shapes (box, sphere,
// cylinder, plane) are built once and scaled per instance; capsules by their
// radius and height (to the millimetre) and convex hulls by their points are
// built on first use and kept, since a scene repeats the same few. A convex
// shape whose points make no hull is reported once and drawn as nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/GpuMesh.h"
#include "platform/render/ShapeDesc.h"

namespace render {

struct ResolvedShape {
    const GpuMesh* mesh = nullptr;   // null: nothing to draw
    const GpuMesh* coarse = nullptr; // round shapes: fewer facets for a few metres off; null: as `mesh`
    const GpuMesh* far = nullptr;    // round shapes: fewer still, for far off and shadows; null: as `coarse`
    engine::Matrix4 local{1};        // mesh space to the object's local space
    float boundingRadius = 0;        // in mesh space, around its origin
};

class MeshCache {
public:
    // `owner` names the object in the one-time error for a bad shape; it is
    // called only then (a path is built per call, and shapes resolve every frame).
    using OwnerName = std::function<std::string()>;
    ResolvedShape Resolve(const ShapeDesc& shape, const OwnerName& owner);
    size_t MeshCount() const { return meshes.size(); }

private:
    struct Entry {
        GpuMesh mesh;
        float boundingRadius = 0;
    };
    const Entry* Find(uint64_t key, const std::function<engine::MeshData()>& build);

    std::map<uint64_t, std::unique_ptr<Entry>> meshes;
    std::set<uint64_t> reported;
    std::map<uint64_t, std::weak_ptr<const engine::MeshData>> meshData;  // what each Mesh key was built from
};

}  // namespace render
