#pragma once
// The geometry a layout implies: block rectangles, intersection boxes, the
// road segments between intersections (with the outskirt road) and the
// carriageways each segment carries. Pure computation, no scene objects.
#include <vector>

#include "platform/engine/Math.h"
#include "population/city/CityLayout.h"

namespace game {

// An axis-aligned rectangle on the ground: x in [x0, x1], z in [z0, z1].
struct GroundRect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float Width() const { return x1 - x0; }
    float Depth() const { return z1 - z0; }
    engine::Vector3 Centre(float y = 0) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    GroundRect Inset(float d) const { return {x0 + d, z0 + d, x1 - d, z1 - d}; }
};

// One way of travel on a segment: a strip of lanes, its centre line from
// `from` to `to` (the direction of travel; either way for a two-way strip).
struct Carriageway {
    engine::Vector3 from, to;
    float width = 7;
    int lanes = 2;
    bool twoWay = true;
};

// A stretch of street between two intersections (or an intersection and the
// outskirt road's end), `startJunction` at `from`, `endJunction` at `to`
// (-1: a dead end).
struct RoadSegment {
    int street = 0;       // index into its street list
    bool alongZ = false;  // a north-south street
    bool outskirt = false;
    GroundRect area;      // the carriageway surface
    engine::Vector3 from, to;
    int startJunction = -1, endJunction = -1;
    std::vector<Carriageway> carriageways;
};

struct Junction {
    int column = 0, row = 0;  // street indices: streetsX[column], streetsZ[row]
    GroundRect area;
};

class CityGrid {
public:
    explicit CityGrid(const CityLayout& layout);

    const CityLayout& layout;
    std::vector<GroundRect> blocks;  // column-major, as CityLayout::blockKinds
    std::vector<Junction> junctions; // column-major
    std::vector<RoadSegment> segments;
    GroundRect streets;  // outer kerbs of the edge streets
    GroundRect ground;   // the city with its margin (the outskirt road runs on beyond it)

    const GroundRect& Block(int column, int row) const { return blocks[static_cast<size_t>(column * layout.Rows() + row)]; }
    int JunctionIndex(int column, int row) const { return column * static_cast<int>(layout.streetsZ.size()) + row; }
    // A point on the sidewalk of a block side (`along` 0..1 west to east or
    // south to north) and the direction facing the street, or inside the block.
    engine::Vector3 SitePosition(const CitySite& site, engine::Vector3& facing) const;

private:
    void AddSegment(int street, bool alongZ, float a, float b, int startJunction, int endJunction, bool outskirt);
};

}  // namespace game
