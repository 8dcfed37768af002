#pragma once
// Draws every camera that has a target texture (a map camera) into its own
// off-screen target, through the scene renderer with that camera's view and
// no shadows or fog, and hands the textures to the HUD's raw images by name.
//
// A map is small on screen and changes little from frame to frame, so a
// target is redrawn only when its camera moved or turned (at most
// MovingRate times a second, so a drag on the full map still follows the
// finger) and otherwise IdleRate times a second for the traffic; on a
// software GL driver a full-rate map would cost as much as the main view.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderTarget.h"

namespace engine {
class World;
}

namespace render {

class SceneRenderer;

class MapViewPass {
public:
    static constexpr double MovingRate = 15;
    static constexpr double IdleRate = 2;

    // Before the main view: binds each target, draws, and leaves framebuffer 0 bound.
    void Draw(engine::World& world, SceneRenderer& scene);
    // The GL texture of a target texture name, 0 when no camera draws it.
    unsigned TextureFor(const std::string& name) const;
    int LastDrawCalls() const { return lastDrawCalls; }

private:
    struct Target {
        std::unique_ptr<RenderTarget> target = std::make_unique<RenderTarget>();
        engine::Matrix4 viewProjection{0};
        double drawnAt = -1e9;
        bool used = false;
    };
    std::map<std::string, Target> targets;
    int lastDrawCalls = 0;
};

}  // namespace render
