#pragma once
// Expands a city layout file (content/<layoutFile>) into the scene when its
// object wakes: ground, blocks with sidewalks and kerbs, buildings, parks,
// plazas and the industrial edge, roads with markings and crossings, street
// furniture and props (all with colliders), the traffic lane chains (laid by
// an ObjectPlacer per road strip and joined at the intersections) and the
// named sites. The same layout always gives the same objects in the same
// order, so the nav mesh cache of `navMeshSurface` (baked right after the
// expansion) stays valid until the layout changes.
//
// Groups under this object: "Ground", "Buildings", "Roads", "Furniture"
// (static scenery, marked for batching), "Props" (movable: "Pole" and
// "PostBox"), "Lanes" (road strips and their nodes) and "Sites".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

class CityBuilder : public engine::Component {
public:
    std::string layoutFile = "city/City.layout.json";
    engine::Ref<engine::NavMeshSurface> navMeshSurface;

    // Run time.
    bool built = false;
    int objectCount = 0;
    int laneNodeCount = 0;

    void Awake() override;
    // Expands the layout once; false (logged, nothing built) when the file is
    // missing or broken.
    bool Build();
};

}  // namespace game
