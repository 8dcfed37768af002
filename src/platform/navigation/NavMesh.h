#pragma once
// Queries on the current world's nav mesh (one mesh per world, baked or loaded
// by a NavMeshSurface). With no world or no mesh every query fails safely
// (false, an empty triangulation).
//
// Areas are a fixed table: 0 "Walkable", 1 "Not Walkable", 2 "Jump", 3 "Road",
// 4 "Crossing" (a zebra crossing: road surface that people may walk too).
// An area mask is a bit set (1 << area index); AllAreas (-1) selects every
// area and 0 selects none. "Not Walkable" geometry never becomes mesh: it only
// blocks, so a mask bit for it selects nothing.
#include <array>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshTriangulation.h"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
    static constexpr int Jump = 2;
    static constexpr int Road = 3;
    static constexpr int Crossing = 4;
    static constexpr int AreaCount = 5;

    // Index of the named area, -1 when there is none of that name.
    static int GetAreaFromName(std::string_view name);
    // Name of an area index, empty when out of range.
    static std::string_view GetAreaName(int area);
    // Path cost per metre of an area (1 by default, 2 for "Jump"); applies to
    // every path planned afterwards in the current world. Costs below 1 are refused.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);

    // Nearest mesh point within maxDistance of `sourcePosition` on an area of
    // `areaMask`. On success hit has the point, its distance and area mask.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // Path over areas of `areaMask` between the mesh points nearest `source`
    // and `target` (each within 2 m sideways, 4 m up or down). False (and an
    // invalid path) when either end is off the mesh or no polygon connects.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // The same with this query's own cost per metre of each area (by index)
    // in place of the world's, for one traveller that weighs the areas
    // differently from everyone else. A cost
    // below 1 is refused with an error (false, no path).
    using AreaCosts = std::array<float, AreaCount>;
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, const AreaCosts& areaCosts,
                              NavMeshPath& path);
    // Walks a straight line on the surface from `source` towards `target`;
    // true when an edge of the mesh (or of the allowed areas) stops it, with
    // hit at the stop (a source off the mesh is stopped at once). False when
    // the line is clear; hit then holds the end.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    static NavMeshTriangulation CalculateTriangulation();
    // Whether the current world has a nav mesh.
    static bool HasData();
};

}  // namespace engine
