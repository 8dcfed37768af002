#pragma once
// What stands beside the streets: the ground, the verge around the city,
// each block's sidewalk slab with its kerbs, the buildings (plots split into
// lots, taller towards the centre), parks, plazas and the industrial edge's
// warehouses, and the street furniture: trees, street lamps (movable "Pole"
// props), post boxes ("PostBox"), benches, bins and hydrants. Every solid
// thing has a collider.
#include "population/city/CityBuildContext.h"

namespace game {

class CityScenery {
public:
    static void Build(CityBuildContext& ctx);

    // Pieces the sites reuse.
    static engine::GameObject* Tree(CityBuildContext& ctx, const engine::Vector3& base, float scale);
    static engine::GameObject* Lamp(CityBuildContext& ctx, const engine::Vector3& base, const engine::Vector3& toRoad);
    static engine::GameObject* Bench(CityBuildContext& ctx, const engine::Vector3& base, float yaw);
};

}  // namespace game
