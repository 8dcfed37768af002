#pragma once
// What the parts of the city expansion share while they run: the world and
// scene the objects go into, the groups they are parented under, the
// generator, and the places kept clear for sites. Only CityBuilder makes one.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "population/city/CityGrid.h"
#include "population/city/CityRandom.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
class World;
}  // namespace engine

namespace game {

struct ClearCircle {
    float x, z, radius;
};

struct CityBuildContext {
    CityBuildContext(engine::World& world, engine::Scene& scene, const CityGrid& grid)
        : world(world), scene(scene), grid(grid), layout(grid.layout), random(grid.layout.seed) {}

    engine::World& world;
    engine::Scene& scene;
    const CityGrid& grid;
    const CityLayout& layout;
    CityRandom random;

    // Groups under the builder's object.
    engine::Transform* ground = nullptr;     // static: ground, slabs, kerbs (walkable)
    engine::Transform* buildings = nullptr;  // static, not walkable
    engine::Transform* roads = nullptr;      // static: road and crossing surfaces, markings
    engine::Transform* furniture = nullptr;  // static street furniture, trees
    engine::Transform* props = nullptr;      // movable props ("Pole", "PostBox")
    engine::Transform* lanes = nullptr;      // road strips and their lane nodes
    engine::Transform* sites = nullptr;      // named markers
    std::vector<ClearCircle> clear;          // no building or prop inside

    bool IsClear(float x, float z, float pad = 0) const {
        for (const ClearCircle& c : clear) {
            float dx = x - c.x, dz = z - c.z, r = c.radius + pad;
            if (dx * dx + dz * dz < r * r) return false;
        }
        return true;
    }
    bool RectIsClear(const GroundRect& r) const {
        for (const ClearCircle& c : clear) {
            float nx = std::clamp(c.x, r.x0, r.x1), nz = std::clamp(c.z, r.z0, r.z1);
            float dx = nx - c.x, dz = nz - c.z;
            if (dx * dx + dz * dz < c.radius * c.radius) return false;
        }
        return true;
    }

    // A new object under `parent` at `position`; `isStatic` marks scenery
    // that never moves (batched by the renderer).
    engine::GameObject* Object(const std::string& name, engine::Transform* parent, const engine::Vector3& position,
                               bool isStatic);
    // A box shape drawn and, when `solid`, collided with; centred at `centre`.
    engine::GameObject* Box(const std::string& name, engine::Transform* parent, const engine::Vector3& centre,
                            const engine::Vector3& size, const engine::Color& color, const char* material = "",
                            bool solid = true, bool isStatic = true, float yawDegrees = 0);
};

}  // namespace game
