#include "platform/render/MapViewPass.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/render/SceneRenderer.h"

namespace render {

void MapViewPass::Draw(engine::World& world, SceneRenderer& scene) {
    lastDrawCalls = 0;
    for (auto& [name, target] : targets) target.used = false;
    const double now = world.clock.unscaledTimeExact;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        if (camera->targetTexture.empty()) continue;
        Target& slot = targets[camera->targetTexture];
        slot.used = true;
        const int w = std::clamp(camera->targetWidth, 16, 2048), h = std::clamp(camera->targetHeight, 16, 2048);
        const bool resized = slot.target->Width() != w || slot.target->Height() != h;
        if (!slot.target->Ensure(w, h)) continue;
        CameraView view;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
        const engine::Matrix4 viewProjection = view.projection * view.view;
        const double since = now - slot.drawnAt;
        const bool moved = viewProjection != slot.viewProjection;
        if (!resized && since < 1.0 / (moved ? MovingRate : IdleRate)) continue;
        slot.target->Bind();
        scene.RenderView(world, view, w, h);
        lastDrawCalls += scene.Stats().drawCalls;
        slot.viewProjection = viewProjection;
        slot.drawnAt = now;
    }
    // A camera gone or untargeted frees its texture.
    std::erase_if(targets, [](const auto& entry) { return !entry.second.used; });
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned MapViewPass::TextureFor(const std::string& name) const {
    auto it = targets.find(name);
    return it == targets.end() ? 0 : it->second.target->ColorTexture();
}

}  // namespace render
