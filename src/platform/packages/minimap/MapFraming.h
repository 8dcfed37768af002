#pragma once
// Where the world shows on a map drawn by a map camera: map points run 0..1
// across the map's rectangle, origin bottom-left (the camera's viewport, so
// they hold for a tilted perspective view as for a straight-down
// orthographic one). Points off the map can be pulled onto its edge, along
// the line from the map's centre, for markers that must stay in sight.
#include "platform/engine/Math.h"

namespace engine {

class Camera;

struct MapPlacement {
    Vector2 point{0.5f, 0.5f};
    bool inside = false;   // within the map, margin included
    bool clamped = false;  // pulled onto the edge
};

class MapFraming {
public:
    // `inset`: margin kept from each edge, as a fraction of the map (0..0.5).
    static MapPlacement Place(const Camera& camera, const Vector3& world, float inset, bool clampToEdge);
    // The on-map direction of a world heading at `world`, in degrees
    // counter-clockwise from the map's up (a UI rotation about Z).
    static float Heading(const Camera& camera, const Vector3& world, const Vector3& forward);
};

}  // namespace engine
