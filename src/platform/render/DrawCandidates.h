#pragma once
// The colliders and mesh renderers the 3D view may have to draw, kept from
// frame to frame. The city holds thousands of objects that are never drawn
// on their own: static scenery merged into chunks, trigger volumes, colliders
// a renderer already shows. Their answer changes only with a change the
// world counts (a component attached, enabled, disabled or destroyed, a
// collider turned into a trigger or back) or a rebuild of the chunks, so they
// are sorted out then and not walked again every frame. The rest stay
// candidates, in the world's order, to be judged each frame as before.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class World;
class Component;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace render {

class DrawCandidates {
public:
    // Brings the lists in step with the world, keeping the enabled ones that
    // `mayDrawCollider` / `mayDrawRenderer` accept. They must answer only from
    // what changes with a counted change or with `chunkGeneration` (which
    // changes whenever the merged chunks do).
    void Refresh(const engine::World& world, size_t chunkGeneration,
                 const std::function<bool(const engine::Collider&)>& mayDrawCollider,
                 const std::function<bool(const engine::MeshRenderer&)>& mayDrawRenderer);

    // Whether a candidate still counts this frame: it may have been switched
    // off or marked for destruction since (its removal comes at the frame's end).
    static bool Live(const engine::Component& c);

    const std::vector<engine::Collider*>& Colliders() const { return colliders; }
    const std::vector<engine::MeshRenderer*>& Renderers() const { return renderers; }
    // How many times the lists were worked out again.
    uint64_t Rebuilds() const { return rebuilds; }

private:
    struct Key {
        const engine::World* world = nullptr;
        uint64_t colliderChanges = 0, rendererChanges = 0;
        size_t chunkGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    Key key;
    bool built = false;
    uint64_t rebuilds = 0;
    std::vector<engine::Collider*> colliders;
    std::vector<engine::MeshRenderer*> renderers;
};

}  // namespace render
