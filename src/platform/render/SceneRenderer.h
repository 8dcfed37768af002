#pragma once
// Draws the 3D view of a world through its main camera: the sky gradient,
// then every MeshRenderer on an active object (and, for objects without one,
// their solid collider shapes, scaled as physics scales them, coloured by tag:
// player blue, people red, vehicles in a colour of their own, the rest
// stone; trigger volumes stay invisible; a character wearing a figure is drawn
// by the figure's parts) as lit, coloured primitives, with the sun's shadow
// map and distance fog from RenderSettings. Opaque shapes are batched by
// mesh and drawn instanced after frustum culling; blended ones (alpha < 1)
// follow, far to near.
//
// Without a main camera the view is drawn from a fixed overview and that is
// reported once, so a scene that forgot its camera still shows something.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/DrawCandidates.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshCache.h"
#include "platform/render/StaticBatches.h"

namespace engine {
class World;
class Camera;
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace render {

struct SceneStats {
    int drawCalls = 0;
    size_t triangles = 0;     // drawn in every pass
    int instances = 0;        // drawn in the main pass
    int shadowInstances = 0;  // drawn into the shadow map
    int culled = 0;
    int staticChunks = 0;     // merged buffers drawn in the main pass
    size_t staticTriangles = 0;  // held in all merged buffers
};

struct CameraView {
    engine::Matrix4 view{1};
    engine::Matrix4 projection{1};
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 forward{0, 0, 1};
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL 3.3 context; false with the reason in `error`.
    bool Init(std::string& error);
    // Draws into the bound framebuffer, `width` x `height` pixels.
    void Render(engine::World& world, int width, int height);
    const SceneStats& Stats() const { return stats; }
    // Shadow map on or off (on by default; the sun's `shadows` also counts).
    void SetShadows(bool on) { shadowsEnabled = on; }
    // Static scenery merged into chunk buffers (on by default); off, every
    // static object is drawn as its own instance, as dynamic ones are.
    void SetStaticBatching(bool on) { if (statics) statics->SetEnabled(on); }

    // The view of the main camera, or the fallback overview.
    CameraView ViewFor(float aspect);
    // Draws the world as `view` sees it (another camera: a map) into the
    // bound framebuffer, without shadows or fog.
    void RenderView(engine::World& world, const CameraView& view, int width, int height);

private:
    struct DrawItem {
        const GpuMesh* mesh;
        const GpuMesh* coarse;  // the same shape in fewer triangles, a few metres off and for shadows
        const GpuMesh* far;     // in fewer still, far off
        engine::Matrix4 model;
        engine::Color color;
        engine::Vector4 params;
        engine::Vector3 center;
        float radius;
        bool castShadows;
    };
    struct Batch {
        const GpuMesh* mesh;
        size_t first;
        size_t count;
    };

    void Collect(engine::World& world);
    // `scaled`: the object's scale applies to the shape (false when the
    // shape's dimensions were already scaled, as physics scales round shapes).
    void Add(engine::GameObject& object, const ShapeDesc& shape, const engine::Color& color,
             const std::string& material, bool castShadows, bool scaled = true);
    void AddCollider(engine::Collider& collider);
    void AddParticles(engine::World& world);
    static constexpr size_t MaxParticlesDrawn = 4000;
    // An object with a figure (FigureLook) as a direct child (a character's
    // capsule), or inside one (a bone's ragdoll collider), is drawn by the
    // figure's parts, not by its colliders.
    static bool WornByFigure(const engine::GameObject& object);
    // Whether a collider is drawn as its own shape, and a renderer on its own
    // (not by a merged chunk).
    static bool DrawsCollider(const engine::Collider& collider);
    bool DrawsRenderer(const engine::MeshRenderer& renderer) const;
    engine::Vector4 MaterialParams(const std::string& material, const engine::GameObject& owner);
    // Items further than `detailDistance` from `eye` use their coarse mesh,
    // those further than `farDistance` their far one.
    void BuildBatches(std::vector<const DrawItem*>& items, std::vector<Batch>& batches, bool sortByMesh,
                      const engine::Vector3& eye, float detailDistance, float farDistance);
    void Upload();
    void DrawBatches(const std::vector<Batch>& batches);
    void RenderShadowMap(const engine::Matrix4& lightViewProjection, const engine::Vector3& eye);
    bool MakeShadowTarget(GLuint& texture, GLuint& framebuffer);
    engine::Matrix4 LightViewProjection(const CameraView& view, const engine::Vector3& sunDirection) const;

    GlProgram lit, depth, sky;
    MeshCache meshes;
    std::unique_ptr<StaticBatches> statics;
    DrawCandidates candidates;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    GLuint skyVao = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    // The static scenery's shadow depth, redrawn only when the shadow region
    // moves to another grid cell, the sun turns or the chunks are rebuilt;
    // each frame copies it and adds the moving casters.
    GLuint staticShadowTexture = 0, staticShadowFramebuffer = 0;
    engine::Matrix4 staticShadowMatrix{0};
    size_t staticShadowGeneration = ~size_t(0);
    int shadowSize = 1024;
    bool shadowsEnabled = true;

    std::vector<DrawItem> items;
    std::vector<InstanceData> instances;
    std::vector<Batch> shadowBatches, opaqueBatches, blendedBatches;
    std::set<std::string> reportedMaterials;
    bool reportedNoCamera = false;
    const CameraView* viewOverride = nullptr;  // set while RenderView draws
    SceneStats stats;
};

}  // namespace render
