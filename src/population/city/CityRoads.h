#pragma once
// The streets of the city: road, junction and crossing surfaces (nav areas
// "Road" and "Crossing"), medians, lane markings, stop lines and zebra
// crossings, and the traffic lane chains: one road strip per carriageway and
// segment, its nodes laid by an ObjectPlacer and the chain ends joined at
// each intersection (a dead end turns around).
#include "population/city/CityBuildContext.h"

namespace game {

class CityRoads {
public:
    static constexpr float CrossingDepth = 3.5f;
    static constexpr float StripHeight = 0.03f;    // lane strips (and so the nodes) sit this high
    static constexpr float MarkingHeight = 0.02f;  // paint above the asphalt (y = 0)

    // Returns the number of lane nodes laid.
    static int Build(CityBuildContext& ctx);
};

}  // namespace game
