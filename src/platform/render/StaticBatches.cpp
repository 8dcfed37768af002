#include "platform/render/StaticBatches.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/PrimitiveMeshes.h"
#include "platform/render/Materials.h"

namespace render {

using engine::MeshData;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Matrix4;
using engine::Vector3;

namespace {

constexpr float ChunkSize = 64;
// Props smaller than this (trees, lamps, bins, kerb posts) go into chunks of
// their own, on a finer grid so the level of detail follows the eye closely,
// that are drawn only within PropReach of the eye: further off they are a few
// pixels deep in fog, yet they are most of the city's triangles.
constexpr float PropSize = 3;
constexpr float RoundPropSize = 5;  // tree crowns
constexpr float PropChunkSize = 32;
constexpr float PropReach = 160;
// Tree crowns (props this wide and more) are drawn on, coarse, this far.
constexpr float BigPropWidth = 2;
constexpr float BigPropReach = 320;
// Beyond this gap between the eye and a prop chunk its round shapes are drawn
// coarse: a tree crown there is a few dozen pixels across.
constexpr float PropDetailReach = 30;

struct StaticVertex {
    float position[3];
    float normal[3];
    float color[4];
    float params[4];
};

// Unit shapes at the detail static scenery needs (trees are many and small).
const MeshData& Unit(MeshShape shape) {
    static const MeshData box = engine::PrimitiveMeshes::Box();
    static const MeshData sphere = engine::PrimitiveMeshes::Sphere(12, 8);
    static const MeshData cylinder = engine::PrimitiveMeshes::Cylinder(12);
    static const MeshData plane = engine::PrimitiveMeshes::Plane();
    switch (shape) {
        case MeshShape::Sphere: return sphere;
        case MeshShape::Cylinder: return cylinder;
        case MeshShape::Plane: return plane;
        default: return box;
    }
}

// The same shapes for props seen from afar and for the shadow map; null for
// shapes that have no coarser form.
const MeshData* Coarse(MeshShape shape) {
    static const MeshData sphere = engine::PrimitiveMeshes::Sphere(8, 5);
    static const MeshData cylinder = engine::PrimitiveMeshes::Cylinder(6);
    switch (shape) {
        case MeshShape::Sphere: return &sphere;
        case MeshShape::Cylinder: return &cylinder;
        default: return nullptr;
    }
}

struct Item {
    const MeshData* mesh;
    const MeshData* coarse = nullptr;  // set on props only
    float top = 0;  // highest point, world space
    bool big = false;  // drawn even past PropReach
    std::shared_ptr<const MeshData> owned;
    Matrix4 model;
    engine::Vector4 color;
    engine::Vector4 params;
    bool casts;
};

}  // namespace

StaticBatches::StaticBatches() {
    gl.GenBuffers(1, &identityBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, identityBuffer);
    const Matrix4 identity(1);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, &identity[0][0], GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

StaticBatches::~StaticBatches() {
    for (auto& [handle, batch] : scenes) Release(batch);
    if (identityBuffer) gl.DeleteBuffers(1, &identityBuffer);
}

void StaticBatches::Release(SceneBatch& batch) {
    for (Chunk& c : batch.chunks) {
        if (c.indexBuffer) gl.DeleteBuffers(1, &c.indexBuffer);
        if (c.vertexBuffer) gl.DeleteBuffers(1, &c.vertexBuffer);
        if (c.vao) gl.DeleteVertexArrays(1, &c.vao);
    }
    batch.chunks.clear();
    batch.baked.clear();
}

int StaticBatches::ChunkCount() const {
    int n = 0;
    for (const auto& [handle, batch] : scenes) n += static_cast<int>(batch.chunks.size());
    return n;
}

bool StaticBatches::Batchable(const MeshRenderer& r) {
    if (!r.gameObject().isStatic || !r.IsActiveAndEnabled() || r.color.a < 0.99f) return false;
    switch (r.shape) {
        case MeshShape::Box:
        case MeshShape::Sphere:
        case MeshShape::Cylinder:
        case MeshShape::Plane: return true;
        case MeshShape::Mesh: return r.GetComponent<engine::MeshFilter>() != nullptr;
        default: return false;  // capsules and hulls stay on their own
    }
}

bool StaticBatches::Covers(const MeshRenderer& renderer) const {
    if (!enabled || !Batchable(renderer)) return false;
    const engine::Scene* scene = renderer.gameObject().scene();
    if (!scene) return false;
    auto it = scenes.find(scene->handle);
    return it != scenes.end() &&
           std::binary_search(it->second.baked.begin(), it->second.baked.end(), renderer.InstanceId());
}

void StaticBatches::Update(engine::World& world) {
    std::vector<engine::Scene*> loaded = world.Scenes().LoadedScenes();
    for (auto it = scenes.begin(); it != scenes.end();) {
        bool live = false;
        for (engine::Scene* s : loaded) live |= s->handle == it->first;
        if (!live || !enabled) {
            Release(it->second);
            it = scenes.erase(it);
            ++generation;
        } else {
            ++it;
        }
    }
    if (!enabled) return;
    for (engine::Scene* scene : loaded) {
        auto it = scenes.find(scene->handle);
        if (it != scenes.end() && it->second.objectCount == scene->Objects().size() &&
            it->second.staticRevision == scene->StaticRevision())
            continue;
        // Objects came or went but none of them is merged scenery (people
        // and cars spawned into the scene): the chunks stand as they are, and
        // the static shadow map with them.
        if (it != scenes.end() && BakedIds(*scene) == it->second.baked) {
            it->second.objectCount = scene->Objects().size();
            it->second.staticRevision = scene->StaticRevision();
            continue;
        }
        SceneBatch& batch = scenes[scene->handle];
        Release(batch);
        Build(*scene, batch);
        ++generation;
    }
    triangles = 0;
    for (const auto& [handle, batch] : scenes)
        for (const Chunk& c : batch.chunks) triangles += static_cast<size_t>(c.detailed.indexCount / 3);
}

bool StaticBatches::Bakeable(const MeshRenderer& r) {
    if (!Batchable(r)) return false;
    return r.shape != MeshShape::Mesh || r.GetComponent<engine::MeshFilter>()->sharedMesh() != nullptr;
}

std::vector<uint64_t> StaticBatches::BakedIds(const engine::Scene& scene) {
    std::vector<uint64_t> ids;
    for (const auto& object : scene.Objects()) {
        if (!object->isStatic || !object->activeInHierarchy()) continue;
        for (MeshRenderer* r : object->GetComponents<MeshRenderer>())
            if (Bakeable(*r)) ids.push_back(r->InstanceId());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void StaticBatches::Build(engine::Scene& scene, SceneBatch& batch) {
    batch.objectCount = scene.Objects().size();
    batch.staticRevision = scene.StaticRevision();
    batch.baked.clear();
    std::map<std::tuple<int, int, bool>, std::vector<Item>> cells;
    for (const auto& object : scene.Objects()) {
        if (!object->isStatic || !object->activeInHierarchy()) continue;
        for (MeshRenderer* r : object->GetComponents<MeshRenderer>()) {
            if (!Bakeable(*r)) continue;
            Item item;
            Matrix4 local = glm::translate(Matrix4(1), r->center);
            switch (r->shape) {
                case MeshShape::Box: local = glm::scale(local, glm::abs(r->size)); break;
                case MeshShape::Sphere: local = glm::scale(local, Vector3(2 * std::fabs(r->radius))); break;
                case MeshShape::Cylinder:
                    local = glm::scale(local, Vector3(2 * std::fabs(r->radius), std::fabs(r->height), 2 * std::fabs(r->radius)));
                    break;
                case MeshShape::Plane: local = glm::scale(local, Vector3(std::fabs(r->size.x), 1, std::fabs(r->size.z))); break;
                default: break;
            }
            if (r->shape == MeshShape::Mesh) {
                item.owned = r->GetComponent<engine::MeshFilter>()->sharedMesh();
                if (!item.owned) continue;
                item.mesh = item.owned.get();
            } else {
                item.mesh = &Unit(r->shape);
            }
            batch.baked.push_back(r->InstanceId());
            const engine::Transform& t = object->transform();
            Matrix4 world = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation()) *
                            glm::scale(Matrix4(1), t.lossyScale());
            item.model = world * local;
            item.color = {r->color.r, r->color.g, r->color.b, 1};
            bool known = false;
            item.params = MaterialParams(r->material, known);
            // Ground surfaces (roads, lawns, pavements and their low kerbs) only
            // receive: their shadow would fall on nothing, and they cover the
            // whole shadow map.
            item.casts = r->castShadows && item.params.z < 2.5f;
            Vector3 centre = Vector3(item.model * engine::Vector4(0, 0, 0, 1));
            if (r->shape == MeshShape::Mesh) centre = Vector3(world * engine::Vector4(0, 0, 0, 1));
            // Meshes (road paint) are laid out in world space: file them by their first vertex.
            if (r->shape == MeshShape::Mesh && !item.mesh->vertices.empty())
                centre = Vector3(item.model * engine::Vector4(item.mesh->vertices.front().position, 1));
            item.top = -1e30f;
            for (const engine::MeshVertex& v : item.mesh->vertices)
                item.top = std::max(item.top, (item.model * engine::Vector4(v.position, 1)).y);
            const float extent = std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                                           glm::length(Vector3(item.model[2]))});
            const bool prop = r->shape != MeshShape::Mesh && extent < (Coarse(r->shape) ? RoundPropSize : PropSize);
            if (prop) item.coarse = Coarse(r->shape);
            item.big = prop && item.coarse &&
                       std::min({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                                 glm::length(Vector3(item.model[2]))}) >= BigPropWidth;
            const float cell = prop ? PropChunkSize : ChunkSize;
            cells[{static_cast<int>(std::floor(centre.x / cell)), static_cast<int>(std::floor(centre.z / cell)), prop}]
                .push_back(std::move(item));
        }
    }
    std::sort(batch.baked.begin(), batch.baked.end());
    for (auto& entry : cells) {
        // A named reference, not a structured binding: clang 14 refuses to
        // capture a binding in the lambdas below.
        std::vector<Item>& items = entry.second;
        // Casters first (the shadow pass draws only them); the ground layers
        // after them from the top down, so paint hides the asphalt under it
        // and a lawn its bed before they are shaded, not after.
        auto caster = std::stable_partition(items.begin(), items.end(), [](const Item& i) { return i.casts; });
        std::stable_sort(caster, items.end(), [](const Item& a, const Item& b) { return a.top > b.top; });
        std::vector<StaticVertex> vertices;
        std::vector<uint32_t> indices;
        Vector3 lo(1e30f), hi(-1e30f);
        // Each item's vertices at full detail, then (props) coarse; the
        // indices hold one range per level, casters first in each.
        auto bake = [&](const Item& item, const MeshData& mesh) {
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (const engine::MeshVertex& v : mesh.vertices) {
                Vector3 p = Vector3(item.model * engine::Vector4(v.position, 1));
                Vector3 n = glm::normalize(normalMatrix * v.normal);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {item.color.x, item.color.y, item.color.z, 1},
                                    {item.params.x, item.params.y, item.params.z, item.params.w}});
            }
            return base;
        };
        std::vector<uint32_t> detailedBase, coarseBase;
        bool anyCoarse = false;
        for (const Item& item : items) {
            detailedBase.push_back(bake(item, *item.mesh));
            coarseBase.push_back(item.coarse ? bake(item, *item.coarse) : detailedBase.back());
            anyCoarse |= item.coarse != nullptr;
        }
        auto level = [&](bool coarse, bool bigOnly = false) {
            Level out;
            out.firstIndex = static_cast<int>(indices.size());
            size_t casterEnd = indices.size();
            for (size_t i = 0; i < items.size(); ++i) {
                const Item& item = items[i];
                if (bigOnly && !item.big) continue;
                const MeshData& mesh = coarse && item.coarse ? *item.coarse : *item.mesh;
                const uint32_t base = coarse ? coarseBase[i] : detailedBase[i];
                // A mirroring scale turns the winding inside out; flip it back.
                const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
                for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
                    uint32_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
                    if (mirrored) std::swap(b, c);
                    indices.insert(indices.end(), {base + a, base + b, base + c});
                }
                if (item.casts) casterEnd = indices.size();
            }
            out.indexCount = static_cast<int>(indices.size()) - out.firstIndex;
            out.casterIndexCount = static_cast<int>(casterEnd) - out.firstIndex;
            return out;
        };
        Chunk chunk;
        chunk.detailed = level(false);
        chunk.coarse = anyCoarse ? level(true) : chunk.detailed;
        const bool prop = std::get<2>(entry.first);
        const bool anyBig = std::any_of(items.begin(), items.end(), [](const Item& i) { return i.big; });
        chunk.distant = prop && anyBig ? level(true, true) : chunk.coarse;
        if (indices.empty()) continue;
        chunk.centre = (lo + hi) * 0.5f;
        chunk.radius = glm::length(hi - lo) * 0.5f;
        if (prop) {
            chunk.reach = anyBig ? BigPropReach : PropReach;
            chunk.wholeReach = PropReach;
            chunk.detailReach = PropDetailReach;
        }
        gl.GenVertexArrays(1, &chunk.vao);
        gl.BindVertexArray(chunk.vao);
        gl.GenBuffers(1, &chunk.vertexBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, chunk.vertexBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StaticVertex)), vertices.data(),
                      GL_STATIC_DRAW);
        auto attribute = [](GLuint location, size_t offset) {
            gl.EnableVertexAttribArray(location);
            gl.VertexAttribPointer(location, location <= 1 ? 3 : 4, GL_FLOAT, GL_FALSE, sizeof(StaticVertex),
                                   reinterpret_cast<const void*>(offset));
        };
        attribute(0, offsetof(StaticVertex, position));
        attribute(1, offsetof(StaticVertex, normal));
        attribute(6, offsetof(StaticVertex, color));
        attribute(7, offsetof(StaticVertex, params));
        // The shaders' model matrix comes from one instance of the identity.
        gl.BindBuffer(GL_ARRAY_BUFFER, identityBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            gl.EnableVertexAttribArray(2 + column);
            gl.VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                                   reinterpret_cast<const void*>(sizeof(float) * 4 * column));
            gl.VertexAttribDivisor(2 + column, 1);
        }
        gl.GenBuffers(1, &chunk.indexBuffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.indexBuffer);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                      GL_STATIC_DRAW);
        gl.BindVertexArray(0);
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        batch.chunks.push_back(chunk);
    }
}

int StaticBatches::DrawLevel(const Chunk& chunk, const Level& level, bool castersOnly) const {
    const int count = castersOnly ? level.casterIndexCount : level.indexCount;
    if (count <= 0) return 0;
    drawnTriangles += static_cast<size_t>(count / 3);
    gl.BindVertexArray(chunk.vao);
    gl.DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(sizeof(uint32_t) * static_cast<size_t>(level.firstIndex)), 1);
    gl.BindVertexArray(0);
    return 1;
}

}  // namespace render
