#pragma once
// The nav mesh area masks the city's people and cars keep to. People wander
// the sidewalks and go over the street on its zebra crossings ("Walkable",
// "Crossing"); a police car keeps to the carriageways, junctions and
// crossings ("Road", "Crossing"), never a sidewalk.
namespace game {

class CityNavAreas {
public:
    static int Pedestrian();
    static int Carriageway();
};

}  // namespace game
