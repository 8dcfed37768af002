#pragma once
// Static scenery merged into a few large vertex buffers: every enabled,
// opaque MeshRenderer on an object marked static (GameObject::isStatic, set
// by Static_Batching and the city builder) is baked in world space into the
// chunk of a 64 m ground grid its centre falls in, one buffer per scene and
// chunk; small props (trees, lamps, benches) go into chunks of a finer grid
// of their own, and their round shapes are baked twice: at full detail for
// chunks near the eye and coarse for those further off and for the shadow
// map (the trees alone are most of the city's triangles, and far off a
// software rasteriser spends more on their many tiny triangles than on all
// the facades). Further still only the big ones (tree crowns) are drawn,
// coarse, so the streets keep their trees seen from above. A scene's chunks are rebuilt when
// its object count changes (loads, destroys) or objects are marked static
// (a Static_Batching marks its children when it starts, a frame after the
// scene came in), and dropped when it unloads. A renderer counts as covered
// only if its chunk holds it, so one marked static after the last build is
// still drawn on its own.
// Chunks are culled whole against the view and drawn with the lit and shadow
// shaders as one instance each.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GlApi.h"

namespace engine {
class World;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace render {

class StaticBatches {
public:
    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void SetEnabled(bool on) { enabled = on; }
    bool Enabled() const { return enabled; }
    // Brings the chunks in step with the loaded scenes.
    void Update(engine::World& world);
    // Whether this renderer is drawn by a chunk (so not on its own).
    bool Covers(const engine::MeshRenderer& renderer) const;

    // A range of a chunk's index buffer: its shadow casters come first.
    struct Level {
        int firstIndex = 0;
        int indexCount = 0;
        int casterIndexCount = 0;
    };
    struct Chunk {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        Level detailed, coarse;  // the same when the chunk has no round props
        Level distant;           // props: the big ones only, coarse
        engine::Vector3 centre{0};
        float radius = 0;
        float reach = 1e30f;  // drawn only this far from the eye
        float detailReach = 1e30f;  // drawn detailed only this far from the eye
        float wholeReach = 1e30f;   // drawn whole (not only `distant`) only this far
    };
    // Draws every chunk `visible` accepts (centre, radius) and within its
    // reach of `eye`, nearest first so the depth test rejects hidden facades
    // before they are shaded; `castersOnly` (the shadow map) draws the
    // coarse casters. Returns the draw calls.
    template <class Visible> int Draw(Visible visible, bool castersOnly, const engine::Vector3& eye) const {
        order.clear();
        for (const auto& [handle, scene] : scenes)
            for (const Chunk& c : scene.chunks)
                if (float gap = glm::length(c.centre - eye) - c.radius; gap <= c.reach && visible(c.centre, c.radius))
                    order.push_back({gap, &c});
        std::sort(order.begin(), order.end(),
                  [](const Ordered& a, const Ordered& b) { return a.distance < b.distance; });
        int calls = 0;
        drawnTriangles = 0;
        for (const Ordered& o : order) {
            const Chunk& c = *o.chunk;
            const Level& level = o.distance > c.wholeReach ? c.distant
                                 : castersOnly || o.distance > c.detailReach ? c.coarse
                                                                             : c.detailed;
            calls += DrawLevel(*o.chunk, level, castersOnly);
        }
        return calls;
    }
    int ChunkCount() const;
    size_t TriangleCount() const { return triangles; }
    // Drawn by the last Draw.
    size_t DrawnTriangles() const { return drawnTriangles; }
    // Changes whenever any chunk is built or dropped.
    size_t Generation() const { return generation; }

private:
    struct SceneBatch {
        size_t objectCount = 0;
        uint64_t staticRevision = 0;
        std::vector<Chunk> chunks;
        std::vector<uint64_t> baked;  // instance ids of the renderers held, sorted
    };
    static bool Batchable(const engine::MeshRenderer& renderer);
    // Batchable, with a mesh to merge: what a chunk holds.
    static bool Bakeable(const engine::MeshRenderer& renderer);
    // The renderers of a scene its chunks would hold, by instance id, sorted.
    static std::vector<uint64_t> BakedIds(const engine::Scene& scene);
    void Build(engine::Scene& scene, SceneBatch& batch);
    int DrawLevel(const Chunk& chunk, const Level& level, bool castersOnly) const;
    static void Release(SceneBatch& batch);

    struct Ordered {
        float distance;  // from the eye to the chunk's bounding sphere
        const Chunk* chunk;
    };
    mutable std::vector<Ordered> order;  // reused from draw to draw
    std::map<int, SceneBatch> scenes;  // by scene handle
    GLuint identityBuffer = 0;         // one instance: the identity model matrix
    size_t triangles = 0;
    mutable size_t drawnTriangles = 0;
    size_t generation = 0;
    bool enabled = true;
};

}  // namespace render
