#pragma once
// The benchmark city: 400 m x 400 m, a street grid every 50 m (10 m "Road"),
// each block a raised "Walkable" sidewalk slab carrying four "Not Walkable"
// buildings with 2 m alleys between them, and a few street obstacles
// (kiosks) on the sidewalks. Built as scene objects for our layer and as one
// triangle soup for the raw baseline.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/navigation/NavMesh.h"

namespace benchcity {

struct Box {
    engine::Vector3 center;
    engine::Vector3 size;
    int area;
};

inline std::vector<Box> CityBoxes() {
    using engine::NavMesh;
    using engine::Vector3;
    std::vector<Box> boxes;
    const float half = 200, pitch = 50, street = 10, walk = 3;
    boxes.push_back({Vector3(0, -0.25f, 0), Vector3(2 * half, 0.5f, 2 * half), NavMesh::Road});
    for (float bx = -half; bx < half; bx += pitch)
        for (float bz = -half; bz < half; bz += pitch) {
            const float x0 = bx + street / 2, z0 = bz + street / 2, side = pitch - street;  // 40 m block
            const Vector3 mid(x0 + side / 2, 0, z0 + side / 2);
            boxes.push_back({mid + Vector3(0, 0.075f, 0), Vector3(side, 0.15f, side), NavMesh::Walkable});
            const float lot = (side - 2 * walk - 2) / 2;  // two lots per side, 2 m alley
            for (int i = 0; i < 2; ++i)
                for (int k = 0; k < 2; ++k) {
                    Vector3 c(x0 + walk + lot / 2 + i * (lot + 2), 0.15f + 10, z0 + walk + lot / 2 + k * (lot + 2));
                    boxes.push_back({c, Vector3(lot, 20, lot), NavMesh::NotWalkable});
                }
            boxes.push_back({Vector3(x0 + 1.5f, 1.15f, z0 + side / 2), Vector3(1.2f, 2, 1.2f), NavMesh::NotWalkable});
        }
    return boxes;
}

}  // namespace benchcity
