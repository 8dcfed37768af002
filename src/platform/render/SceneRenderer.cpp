#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/FigureLook.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/Materials.h"
#include "platform/render/SceneShaders.h"

namespace render {

using engine::Color;
using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr float ShadowRadius = 45;      // metres around the focus the shadow map covers
constexpr float ShadowDepthRange = 400;
constexpr float ShadowSnap = 6;  // metres: the grid the shadow region moves on
constexpr float PropSize = 1.5f;  // bounding radius of a small moving thing
constexpr float PropReach = 160;
constexpr float DetailDistance = 10;  // metres: round shapes further off are drawn coarse
constexpr float FarDistance = 30;     // and further still, coarser (a person is some 70 pixels tall)
// Moving things cast shadows only this near the eye: further off a person's
// shadow is a few pixels, and the shadow pass redraws every moving caster each frame.
constexpr float MovingShadowReach = 50;
constexpr float MinPixels = 1;  // on screen, the smallest radius drawn
// Past DetailDistance, moving casters smaller than this (hands, feet, a neck)
// leave a shadow of a texel or two: the figure's body casts the shape.
constexpr float MinShadowRadius = 0.15f;

Vector3 Rgb(const Color& c) { return Vector3(c.r, c.g, c.b); }

// Six planes whose normals point inward, so a positive distance means inside.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        // Rows of the clip matrix combine into the six planes (Gribb & Hartmann).
        Vector4 row[4];
        // glm indexes columns first, so row i is gathered across the four columns.
        for (int i = 0; i < 4; ++i) row[i] = Vector4(m[0][i], m[1][i], m[2][i], m[3][i]);
        // A point is inside when -w <= x <= w in clip space. The left half, w + x >= 0, is row 3
        // plus row 0; the right half, w - x >= 0, is their difference. Y and z follow the same
        // pattern.
        planes[0] = row[3] + row[0];
        planes[1] = row[3] - row[0];
        planes[2] = row[3] + row[1];
        planes[3] = row[3] - row[1];
        planes[4] = row[3] + row[2];
        planes[5] = row[3] - row[2];
        // With normals of length 1, the plane equation gives a distance in metres that can be
        // compared with a radius.
        for (Vector4& p : planes) p /= glm::length(Vector3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
    // out, a radius of 4 stays. A sphere near a corner may pass without being visible, which costs
    // a draw but loses nothing.
    bool Touches(const Vector3& c, float r) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer) gl.DeleteBuffers(1, &instanceBuffer);
    if (skyVao) gl.DeleteVertexArrays(1, &skyVao);
    for (GLuint framebuffer : {shadowFramebuffer, staticShadowFramebuffer})
        if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    for (GLuint texture : {shadowTexture, staticShadowTexture})
        if (texture) gl.DeleteTextures(1, &texture);
}

bool SceneRenderer::MakeShadowTarget(GLuint& texture, GLuint& framebuffer) {
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                  nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit.Build("lit", shaders::LitVertex, shaders::LitFragment, error)) return false;
    if (!depth.Build("shadow", shaders::DepthVertex, shaders::DepthFragment, error)) return false;
    if (!sky.Build("sky", shaders::SkyVertex, shaders::SkyFragment, error)) return false;
    gl.GenBuffers(1, &instanceBuffer);
    gl.GenVertexArrays(1, &skyVao);
    statics = std::make_unique<StaticBatches>();

    if (!MakeShadowTarget(shadowTexture, shadowFramebuffer) ||
        !MakeShadowTarget(staticShadowTexture, staticShadowFramebuffer)) {
        engine::Log::Warning("Shadow map framebuffer is incomplete on this driver; shadows are off");
        shadowsEnabled = false;
    }
    return true;
}

// Takes the matrices from the main camera, or builds a fixed overview when there is none. The
// aspect argument serves the overview alone.
CameraView SceneRenderer::ViewFor(float aspect) {
    CameraView view;
    if (engine::Camera* camera = engine::Camera::Main()) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
        return view;
    }
    if (!reportedNoCamera) {
        // Menus have no camera on purpose, so this is news, not a fault.
        engine::Log::Info("No main camera (an enabled Camera tagged \"MainCamera\" or with isMain); "
                          "the 3D view is drawn from an overview");
        reportedNoCamera = true;
    }
    view.position = Vector3(0, 25, -40);
    view.forward = engine::math::Normalize(Vector3(0, -0.5f, 1));
    // The inverse gives camera space with Z forward, whereas GL looks along -Z. The mirror stands
    // leftmost and so acts last: a point 10 m ahead goes from z = 10 to z = -10. It also reverses
    // the winding, which Render allows for with GL_CW.
    Matrix4 cameraToWorld = glm::translate(Matrix4(1), view.position) * glm::mat4_cast(engine::math::LookRotation(view.forward));
    view.view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
    view.projection = glm::perspective(60 * engine::math::Deg2Rad, aspect, 0.3f, 1000.0f);
    return view;
}

engine::Vector4 SceneRenderer::MaterialParams(const std::string& material, const engine::GameObject& owner) {
    bool known = false;
    Vector4 params = render::MaterialParams(material, known);
    if (!known && reportedMaterials.insert(material).second)
        engine::Log::Warning("Material \"" + material + "\" on '" + owner.Path() +
                             "' is not one of Default, Unlit, Metal, Facade, Warehouse, Asphalt, Grass, Paving; "
                             "drawn as Default");
    return params;
}

void SceneRenderer::Add(engine::GameObject& object, const ShapeDesc& shape, const Color& color,
                        const std::string& material, bool castShadows, bool scaled) {
    ResolvedShape resolved = meshes.Resolve(shape, [&object] { return object.Path(); });
    if (!resolved.mesh) return;
    const engine::Transform& t = object.transform();
    Matrix4 world = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    if (scaled) world = world * glm::scale(Matrix4(1), t.lossyScale());
    Matrix4 model = world * resolved.local;
    float maxScale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                               glm::length(Vector3(model[2]))});
    const GpuMesh* coarse = resolved.coarse ? resolved.coarse : resolved.mesh;
    items.push_back(DrawItem{resolved.mesh, coarse, resolved.far ? resolved.far : coarse, model, color,
                             MaterialParams(material, object), Vector3(model[3]), resolved.boundingRadius * maxScale,
                             castShadows && color.a >= 0.99f});
}

// Draws a collider as the shape physics uses. Boxes and hulls leave the object's scale to Add.
// Spheres and capsules take it into their dimensions, because an uneven scale in the matrix would
// turn them into ellipsoids.
void SceneRenderer::AddCollider(engine::Collider& collider) {
    using Kind = engine::ColliderShape::Kind;
    engine::GameObject& object = collider.gameObject();
    const engine::ColliderShape physics = collider.Shape();
    const Vector3 scale = glm::abs(object.transform().lossyScale());
    ShapeDesc shape;
    shape.center = collider.center();
    bool scaled = true;
    switch (physics.kind) {
        case Kind::Box:
            shape.shape = engine::MeshShape::Box;
            shape.size = physics.size;
            break;
        case Kind::ConvexMesh:
            shape.shape = engine::MeshShape::Convex;
            shape.points = physics.vertices;
            break;
        case Kind::Sphere:
            shape.shape = engine::MeshShape::Sphere;
            // The largest axis wins: radius 0.5 under scale (1, 3, 2) gives 1.5.
            shape.radius = physics.radius * std::max({scale.x, scale.y, scale.z});
            scaled = false;
            break;
        case Kind::Capsule: {
            // Keeps the scale lookups below within x, y and z.
            int axis = std::clamp(physics.direction, 0, 2);
            shape.shape = engine::MeshShape::Capsule;
            shape.axis = axis;
            shape.height = physics.height * scale[axis];
            // The remainders pick the two axes across the capsule: for axis 1 they are 2 and 0, so
            // the larger of the z and x scales widens it.
            shape.radius = physics.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            scaled = false;
            break;
        }
    }
    // Add will not scale this shape, so its offset is scaled here. The signed scale is used, not
    // the absolute one, to keep the offset on the correct side of a mirrored object.
    if (!scaled) shape.center *= object.transform().lossyScale();
    // Stable per object, so a car keeps its colour from frame to frame.
    const uint64_t id = object.InstanceId() * 0x9E3779B97F4A7C15ull;
    // Takes one byte of the scrambled id as a value from 0 to 1; a byte of 51 gives 0.2. Different
    // shifts give channels that vary separately.
    auto vary = [&](int shift) { return static_cast<float>((id >> shift) & 0xFF) / 255.0f; };
    Color color{0.72f, 0.70f, 0.66f, 1};
    // Tags choose the base colour and the id varies it. Untagged objects darken all three channels
    // by the same amount, so they differ in brightness and hardly in hue.
    if (object.CompareTag("Player")) color = {0.25f, 0.45f, 0.85f, 1};
    else if (object.CompareTag("Enemy")) color = {0.8f, 0.3f + 0.2f * vary(8), 0.25f, 1};
    else if (object.CompareTag("Vehicle") || object.CompareTag("PlayerVehicle"))
        color = {0.2f + 0.7f * vary(8), 0.2f + 0.6f * vary(16), 0.2f + 0.7f * vary(24), 1};
    else color = {color.r - 0.08f * vary(8), color.g - 0.08f * vary(8), color.b - 0.08f * vary(8), 1};
    Add(object, shape, color, "", true, scaled);
}

bool SceneRenderer::WornByFigure(const engine::GameObject& object) {
    for (const engine::Transform* child : object.transform().Children())
        if (child->gameObject().GetComponent<engine::FigureLook>()) return true;
    // A figure's own bones: their ragdoll colliders are covered by its parts.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::FigureLook>()) return true;
    return false;
}

bool SceneRenderer::DrawsCollider(const engine::Collider& collider) {
    if (collider.isTrigger()) return false;
    if (collider.GetComponent<engine::MeshRenderer>()) return false;  // the renderer shows it
    return !WornByFigure(collider.gameObject());                      // else drawn by a figure's parts
}

bool SceneRenderer::DrawsRenderer(const engine::MeshRenderer& renderer) const {
    return !(statics && statics->Covers(renderer));  // else drawn by its chunk
}

void SceneRenderer::Collect(engine::World& world) {
    items.clear();
    const size_t chunks = statics ? statics->Generation() * 2 + (statics->Enabled() ? 1 : 0) : 0;
    // Sorted out once: what only changes with a counted change (static
    // scenery; triggers and colliders shown by a renderer). Whether a figure
    // wears a collider depends on the hierarchy, so it is asked every frame.
    candidates.Refresh(
        world, chunks,
        [](const engine::Collider& c) {
            if (c.gameObject().isStatic) return DrawsCollider(c);
            return !c.isTrigger() && !c.GetComponent<engine::MeshRenderer>();
        },
        [this](const engine::MeshRenderer& r) { return !r.gameObject().isStatic || DrawsRenderer(r); });
    for (engine::Collider* collider : candidates.Colliders()) {
        if (!DrawCandidates::Live(*collider) || !DrawsCollider(*collider)) continue;
        AddCollider(*collider);
    }
    for (engine::MeshRenderer* renderer : candidates.Renderers()) {
        if (!DrawCandidates::Live(*renderer) || !DrawsRenderer(*renderer)) continue;
        ShapeDesc shape;
        shape.shape = renderer->shape;
        shape.size = renderer->size;
        shape.radius = renderer->radius;
        shape.height = renderer->height;
        shape.center = renderer->center;
        shape.points = &renderer->points;
        if (renderer->shape == engine::MeshShape::Mesh) {
            if (auto* filter = renderer->GetComponent<engine::MeshFilter>()) shape.mesh = filter->sharedMesh();
        }
        Add(renderer->gameObject(), shape, renderer->color, renderer->material, renderer->castShadows);
    }
    AddParticles(world);
}

void SceneRenderer::AddParticles(engine::World& world) {
    // Each live particle is a small unlit ball of its system's colour, fading with age.
    ShapeDesc ball;
    ball.shape = engine::MeshShape::Sphere;
    ball.radius = 0.5f;
    ResolvedShape resolved = meshes.Resolve(ball, [] { return std::string("particle"); });
    if (!resolved.mesh) return;
    size_t drawn = 0;
    for (engine::ParticleSystem* system : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!system->IsActiveAndEnabled() || system->particleCount() == 0) continue;
        Vector4 params = MaterialParams("Unlit", system->gameObject());
        for (const engine::Particle& particle : system->Particles()) {
            if (drawn++ >= MaxParticlesDrawn) return;
            Color color = system->startColor;
            float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
            color.a *= std::clamp(1 - life, 0.0f, 1.0f);
            Matrix4 model = glm::translate(Matrix4(1), particle.position) *
                            glm::scale(Matrix4(1), Vector3(particle.size)) * resolved.local;
            const GpuMesh* coarse = resolved.coarse ? resolved.coarse : resolved.mesh;
            items.push_back(DrawItem{resolved.mesh, coarse, resolved.far ? resolved.far : coarse, model, color, params,
                                     particle.position, resolved.boundingRadius * particle.size, false});
        }
    }
}

void SceneRenderer::BuildBatches(std::vector<const DrawItem*>& list, std::vector<Batch>& batches, bool sortByMesh,
                                 const Vector3& eye, float detailDistance, float farDistance) {
    batches.clear();
    const float detail2 = detailDistance * detailDistance, far2 = farDistance * farDistance;
    auto meshOf = [&](const DrawItem* item) {
        const float d2 = engine::math::SqrLength(item->center - eye);
        return d2 > far2 ? item->far : d2 > detail2 ? item->coarse : item->mesh;
    };
    if (sortByMesh)
        std::stable_sort(list.begin(), list.end(),
                         [&](const DrawItem* a, const DrawItem* b) { return meshOf(a) < meshOf(b); });
    for (const DrawItem* item : list) {
        const GpuMesh* mesh = meshOf(item);
        InstanceData data;
        std::memcpy(data.model, glm::value_ptr(item->model), sizeof(data.model));
        data.color[0] = item->color.r;
        data.color[1] = item->color.g;
        data.color[2] = item->color.b;
        data.color[3] = item->color.a;
        std::memcpy(data.params, glm::value_ptr(item->params), sizeof(data.params));
        if (!batches.empty() && batches.back().mesh == mesh) ++batches.back().count;
        else batches.push_back(Batch{mesh, instances.size(), 1});
        instances.push_back(data);
    }
}

void SceneRenderer::Upload() {
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t bytes = instances.size() * sizeof(InstanceData);
    if (instances.size() > instanceCapacity) {
        // Growing by half spares a reallocation for every few new objects: 300 instances reserve
        // 450, and 100 reserve the minimum of 256.
        instanceCapacity = std::max<size_t>(instances.size() * 3 / 2, 256);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                      GL_STREAM_DRAW);
    }
    if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        batch.mesh->DrawInstances(instanceBuffer, batch.first, batch.count);
        ++stats.drawCalls;
        stats.triangles += batch.count * static_cast<size_t>(batch.mesh->IndexCount() / 3);
    }
}

Matrix4 SceneRenderer::LightViewProjection(const CameraView& view, const Vector3& sunDirection) const {
    Vector3 flatForward = engine::math::Normalize(Vector3(view.forward.x, 0, view.forward.z));
    Vector3 focus = view.position + flatForward * (ShadowRadius * 0.6f);
    // On a coarse grid, so the static shadow layer stays valid while the camera moves within a cell.
    focus = glm::round(focus / ShadowSnap) * ShadowSnap;
    Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 lightView = glm::lookAt(focus - sunDirection * (ShadowDepthRange * 0.5f), focus, up);
    Matrix4 projection = glm::ortho(-ShadowRadius, ShadowRadius, -ShadowRadius, ShadowRadius, 0.1f, ShadowDepthRange);
    // Snap to whole shadow texels so the edges do not crawl as the camera moves.
    Vector4 origin = projection * lightView * Vector4(0, 0, 0, 1) * (shadowSize * 0.5f);
    Vector4 offset = (glm::round(origin) - origin) * (2.0f / shadowSize);
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    return projection * lightView;
}

void SceneRenderer::RenderShadowMap(const Matrix4& lightViewProjection, const Vector3& eye) {
    gl.Viewport(0, 0, shadowSize, shadowSize);
    gl.Disable(GL_CULL_FACE);  // planes and open shapes still cast
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(1.5f, 2.0f);
    depth.Use();
    depth.Set("uLightViewProjection", lightViewProjection);
    const bool staticLayer = statics && statics->Enabled();
    if (staticLayer &&
        (lightViewProjection != staticShadowMatrix || statics->Generation() != staticShadowGeneration)) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, staticShadowFramebuffer);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        const Frustum lightFrustum(lightViewProjection);
        stats.drawCalls +=
            statics->Draw([&](const Vector3& c, float r) { return lightFrustum.Touches(c, r); }, true, eye);
        stats.triangles += statics->DrawnTriangles();
        staticShadowMatrix = lightViewProjection;
        staticShadowGeneration = statics->Generation();
    }
    if (staticLayer) {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFramebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer);
        gl.BlitFramebuffer(0, 0, shadowSize, shadowSize, 0, 0, shadowSize, shadowSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
    }
    DrawBatches(shadowBatches);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Render(engine::World& world, int width, int height) {
    stats = {};
    GLint target = 0;
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    CameraView view = viewOverride ? *viewOverride : ViewFor(aspect);
    const Matrix4 viewProjection = view.projection * view.view;

    engine::RenderSettings defaults;
    const engine::RenderSettings* settings = engine::RenderSettings::Active();
    if (!settings) settings = &defaults;
    engine::Light* sun = engine::Light::Sun();
    Vector3 sunDirection = sun ? engine::math::Normalize(sun->Direction()) : engine::math::Normalize(Vector3(0.35f, -0.8f, 0.45f));
    if (engine::math::SqrLength(sunDirection) < 0.5f) sunDirection = Vector3(0, -1, 0);
    Vector3 sunColor = sun ? Rgb(sun->color) * std::clamp(sun->intensity, 0.0f, 8.0f) : Vector3(1.0f, 0.96f, 0.9f);
    const bool shadows = !viewOverride && shadowsEnabled && (!sun || sun->shadows) && sunDirection.y < -0.05f;

    if (statics) statics->Update(world);
    Collect(world);
    instances.clear();
    const Frustum frustum(viewProjection);
    // Past the fog's end nothing shows but fog: cull by distance there.
    const bool fog = settings->fog && !viewOverride;
    float farthest = fog && settings->fogEnd > settings->fogStart ? settings->fogEnd : 1e9f;
    if (engine::Camera* camera = engine::Camera::Main(); camera && !viewOverride) farthest = std::min(farthest, camera->farClipPlane);
    auto inView = [&](const Vector3& c, float r) {
        return frustum.Touches(c, r) && glm::length(c - view.position) - r <= farthest;
    };
    // Small moving things (people, loose props) fade into the fog long before
    // the fog's end; past PropReach they are not drawn, and neither is
    // anything nearer that would cover less than a pixel (a far figure's hands).
    const float pixelsPerUnit = std::fabs(view.projection[1][1]) * static_cast<float>(height) * 0.5f;
    const bool orthographic = view.projection[3][3] > 0.5f;  // a map: sizes do not shrink with distance
    auto itemInView = [&](const DrawItem& item) {
        const float distance = glm::length(item.center - view.position);
        if (item.radius < PropSize && distance > PropReach) return false;
        if (item.radius * pixelsPerUnit < MinPixels * (orthographic ? 1.0f : distance)) return false;
        return inView(item.center, item.radius);
    };
    std::vector<const DrawItem*> shadowList, opaqueList, blendedList;
    Matrix4 lightViewProjection(1);
    if (shadows) {
        lightViewProjection = LightViewProjection(view, sunDirection);
        const Frustum lightFrustum(lightViewProjection);
        const float reach2 = MovingShadowReach * MovingShadowReach;
        const float detail2 = DetailDistance * DetailDistance;
        for (const DrawItem& item : items) {
            if (!item.castShadows) continue;
            const float d2 = engine::math::SqrLength(item.center - view.position);
            if (d2 >= reach2 || (item.radius < MinShadowRadius && d2 > detail2)) continue;
            if (lightFrustum.Touches(item.center, item.radius)) shadowList.push_back(&item);
        }
    }
    for (const DrawItem& item : items) {
        if (!itemInView(item)) {
            ++stats.culled;
            continue;
        }
        (item.color.a < 0.99f ? blendedList : opaqueList).push_back(&item);
    }
    std::sort(blendedList.begin(), blendedList.end(), [&](const DrawItem* a, const DrawItem* b) {
        return engine::math::SqrLength(a->center - view.position) > engine::math::SqrLength(b->center - view.position);
    });
    // Shadow texels are coarser than the round shapes' facets, so shadows use
    // the coarse meshes near the eye and the far ones beyond.
    BuildBatches(shadowList, shadowBatches, true, view.position, 0, DetailDistance);
    BuildBatches(opaqueList, opaqueBatches, true, view.position, DetailDistance, FarDistance);
    BuildBatches(blendedList, blendedBatches, false, view.position, DetailDistance, FarDistance);
    Upload();
    stats.instances = static_cast<int>(opaqueList.size() + blendedList.size());
    stats.shadowInstances = static_cast<int>(shadowList.size());

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    if (shadows) RenderShadowMap(lightViewProjection, view.position);

    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(settings->horizonColor.r, settings->horizonColor.g, settings->horizonColor.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    lit.Use();
    lit.Set("uViewProjection", viewProjection);
    lit.Set("uLightViewProjection", lightViewProjection);
    lit.Set("uSunDirection", sunDirection);
    lit.Set("uSunColor", sunColor);
    float ambient = std::max(settings->ambientIntensity, 0.0f);
    lit.Set("uSkyAmbient", Rgb(settings->ambientColor) * ambient);
    lit.Set("uGroundAmbient", Rgb(settings->groundColor) * ambient);
    lit.Set("uCameraPosition", view.position);
    lit.Set("uFogColor", Rgb(settings->horizonColor));
    lit.Set("uFog", fog ? engine::Vector2(settings->fogStart, settings->fogEnd) : engine::Vector2(0, 0));
    lit.Set("uShadowStrength", shadows ? 0.75f : 0.0f);
    lit.Set("uShadowMap", 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture);

    // Our world is X right, Y up, Z forward; the view turns it into GL's
    // right-handed space with a mirror, so outward faces arrive clockwise.
    gl.Enable(GL_CULL_FACE);
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    DrawBatches(opaqueBatches);
    if (statics) {
        stats.staticChunks = statics->Draw(inView, false, view.position);
        stats.drawCalls += stats.staticChunks;
        stats.triangles += statics->DrawnTriangles();
        stats.staticTriangles = statics->TriangleCount();
    }

    // The sky fills what the opaque shapes left at the far plane; it writes
    // no depth, and blended shapes come after it.
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    sky.Use();
    sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
    sky.Set("uSkyColor", Rgb(settings->skyColor));
    sky.Set("uHorizonColor", Rgb(settings->horizonColor));
    sky.Set("uGroundColor", Rgb(settings->groundColor));
    gl.BindVertexArray(skyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    ++stats.drawCalls;
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);

    if (!blendedBatches.empty()) {
        lit.Use();
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        DrawBatches(blendedBatches);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.FrontFace(GL_CCW);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    gl.UseProgram(0);
}

void SceneRenderer::RenderView(engine::World& world, const CameraView& view, int width, int height) {
    viewOverride = &view;
    Render(world, width, height);
    viewOverride = nullptr;
}

}  // namespace render
