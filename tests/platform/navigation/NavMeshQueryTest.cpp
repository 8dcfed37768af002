#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshModifier.h"

using namespace engine;
using namespace navtest;

class NavMeshQueryTest : public ::testing::Test {
protected:
    // Starts without geometry or a mesh; each test lays out what it needs.
    std::unique_ptr<World> world = testing_support::MakeWorld();
};

TEST(NavMeshAreas, NamesMapToIndicesAndMasksAreBits) {
    struct Case {
        const char* name;
        int index;
    };
    for (Case c : {Case{"Walkable", 0}, Case{"Not Walkable", 1}, Case{"Jump", 2}, Case{"Road", 3},
                   Case{"Crossing", 4}, Case{"road", -1}, Case{"", -1}, Case{"Water", -1}}) {
        EXPECT_EQ(NavMesh::GetAreaFromName(c.name), c.index) << c.name;
        if (c.index >= 0) {
            EXPECT_EQ(NavMesh::GetAreaName(c.index), c.name);
        }
    }
    EXPECT_EQ(NavMesh::GetAreaName(NavMesh::AreaCount), "");
    EXPECT_EQ(NavMesh::AllAreas, -1);
}

TEST_F(NavMeshQueryTest, WithoutMeshQueriesFailSafely) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), hit, 10, NavMesh::AllAreas));
    // A failed query must also mark its output as a miss, so that callers who look only at the hit
    // are not misled.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0), Vector3(1, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
}

TEST_F(NavMeshQueryTest, SampleFindsNearestPointWithinDistanceOnMaskedAreas) {
    BuildRoadStrip(*world);
    const int walkable = 1 << NavMesh::Walkable;
    const int road = 1 << NavMesh::Road;
    struct Case {
        const char* what;
        Vector3 from;
        float maxDistance;
        int mask;
        bool found;
        int hitMask;
        float expectedZ;  // of the hit, when found
    };
    // Reach is measured in three dimensions. From 1.5 m above the road's middle the kerb is
    // sqrt(1.5^2 + 2^2) = 2.5 m away, so a reach of 2 misses it; from ground level it is 2 m away
    // and a reach of 3 finds it. From a height of 30, a reach of 5 fails and 31 succeeds.
    const Case cases[] = {
        {"above the road, any area", {0, 1.5f, 0}, 2, NavMesh::AllAreas, true, road, 0},
        {"above the road, road only", {0, 1.5f, 0}, 2, road, true, road, 0},
        {"above the road, walkable only: the kerb is too far", {0, 1.5f, 0}, 2, walkable, false, 0, 0},
        {"above the road, walkable only, far enough", {0, 0, 0}, 3, walkable, true, walkable, 2},
        {"high above the ground, out of reach", {0, 30, 10}, 5, NavMesh::AllAreas, false, 0, 0},
        {"high above the ground, in reach", {0, 30, 10}, 31, NavMesh::AllAreas, true, walkable, 10},
        {"no area allowed", {0, 0.5f, 10}, 5, 0, false, 0, 0},
        {"not a number", {std::nanf(""), 0, 0}, 5, NavMesh::AllAreas, false, 0, 0},
        {"unbounded reach", {0, 500, 10}, std::numeric_limits<float>::infinity(), NavMesh::AllAreas, true, walkable, 10},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.from, hit, c.maxDistance, c.mask);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        // The remaining fields mean something only for a hit, and a wrong result has already been
        // reported above.
        if (!found || !c.found) continue;
        EXPECT_EQ(hit.mask, c.hitMask) << c.what;
        // From the middle of the road both kerbs are equally near, so either sign of z is a
        // correct answer.
        EXPECT_NEAR(std::fabs(hit.position.z), c.expectedZ, 0.4f) << c.what;
        EXPECT_NEAR(hit.position.y, 0, 0.25f) << c.what;
        EXPECT_NEAR(hit.distance, math::Distance(c.from, hit.position), 1e-3f) << c.what;
        EXPECT_LE(hit.distance, c.maxDistance) << c.what;
    }
}

TEST_F(NavMeshQueryTest, PathsKeepToTheirAreas) {
    BuildRoadStrip(*world);
    const Vector3 from(0, 0, -10), to(0, 0, 10);
    NavMeshPath across, around;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, across));
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, 1 << NavMesh::Walkable, around));
    EXPECT_EQ(across.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(around.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(across.Length(), 20.0f, 0.5f);
    // Around the end of the strip at x = 12: at least 2 * sqrt(12^2 + 8^2).
    EXPECT_GT(around.Length(), 28.0f);
    // Samples every leg at steps of 5 percent. Checking the corners alone would miss a leg that
    // cuts across the strip between two allowed points.
    for (size_t i = 1; i < around.corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(OnRoad(math::Lerp(around.corners[i - 1], around.corners[i], t)));

    // Road only, from the ground: the ends are not on the road.
    NavMeshPath none;
    // The mask applies to the end points too: with neither end on a road there is nothing to start
    // from, and no corners are returned.
    EXPECT_FALSE(NavMesh::CalculatePath(from, to, 1 << NavMesh::Road, none));
    EXPECT_TRUE(none.corners.empty());
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(100, 0, 0), to, NavMesh::AllAreas, none));
}

TEST_F(NavMeshQueryTest, HigherCostAreaIsAvoidedWhenADetourIsCheaper) {
    // A road strip with a short way round: with the road four times dearer the
    // path goes round the end instead of crossing.
    AddSlab(*world, "Ground", -10, 10, -10, 10, NavMesh::Walkable);
    AddSlab(*world, "Road", -10, 4, -2, 2, NavMesh::Road);
    ASSERT_TRUE(AddSurface(*world)->BuildNavMesh());
    NavMeshPath path;
    // At equal costs crossing wins: 8 m straight against about 2 * sqrt(1^2 + 2^2) + 4 = 8.5 m
    // round the end at x = 4.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(3, 0, -4), Vector3(3, 0, 4), NavMesh::AllAreas, path));
    EXPECT_NEAR(path.Length(), 8.0f, 0.3f);
    // Takes effect on the mesh already baked. Crossing now costs 4 + 4 * 4 = 20, since 4 of the 8
    // m are road, so the detour of about 8.5 becomes the cheaper way.
    NavMesh::SetAreaCost(NavMesh::Road, 4);
    EXPECT_EQ(NavMesh::GetAreaCost(NavMesh::Road), 4);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(3, 0, -4), Vector3(3, 0, 4), NavMesh::AllAreas, path));
    EXPECT_GT(path.Length(), 8.2f);
    ASSERT_GE(path.corners.size(), 3u);
    // Leaves out the two end points, which lie at x = 3 and would fail the check.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i)
        EXPECT_GT(path.corners[i].x, 3.7f) << "goes round the strip's end";

    LogCapture log;
    // Both calls are refused, one for its cost and one for its area index, and each logs a
    // message.
    NavMesh::SetAreaCost(NavMesh::Road, 0.5f);
    NavMesh::SetAreaCost(9, 2);
    EXPECT_EQ(NavMesh::GetAreaCost(NavMesh::Road), 4) << "refused costs leave the table as it was";
    EXPECT_EQ(log.Count("SetAreaCost"), 2);
}

// A query's own costs route that query alone round the dear area; the
// world's costs and other paths stay as they were.
TEST_F(NavMeshQueryTest, AQuerysOwnAreaCostsApplyToItAlone) {
    AddSlab(*world, "Ground", -10, 10, -10, 10, NavMesh::Walkable);
    AddSlab(*world, "Road", -10, 4, -2, 2, NavMesh::Road);
    ASSERT_TRUE(AddSurface(*world)->BuildNavMesh());
    const Vector3 from(3, 0, -4), to(3, 0, 4);
    NavMesh::AreaCosts dearRoad{1, 1, 2, 4, 1};
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, dearRoad, path));
    EXPECT_GT(path.Length(), 8.2f) << "round the strip's end";
    EXPECT_EQ(NavMesh::GetAreaCost(NavMesh::Road), 1);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_NEAR(path.Length(), 8.0f, 0.3f) << "straight across with the world's costs";

    LogCapture log;
    for (float bad : {0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        NavMesh::AreaCosts refused{1, 1, 2, bad, 1};
        EXPECT_FALSE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, refused, path));
        EXPECT_TRUE(path.corners.empty());
    }
    EXPECT_EQ(log.Count("CalculatePath"), 2);
}

TEST_F(NavMeshQueryTest, NotWalkableBoxesCutTheMeshAndTriangulationReportsAreas) {
    AddSlab(*world, "Ground", -10, 10, -10, 10, NavMesh::Walkable);
    AddSlab(*world, "Road", -10, 10, 6, 10, NavMesh::Road);
    // A building standing on the ground and a not-walkable patch lying flush with it.
    AddSlab(*world, "Building", -3, 3, -3, 3, NavMesh::NotWalkable, 8, 8);
    AddSlab(*world, "Patch", -9, -6, -9, -6, NavMesh::NotWalkable, 0, 0.2f);
    ASSERT_TRUE(AddSurface(*world)->BuildNavMesh());

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 8, 0), hit, 1.0f, NavMesh::AllAreas)) << "no mesh on the roof";
    // Starts inside the cut, so the nearest point found lies on its rim.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 6.0f, NavMesh::AllAreas));
    // The larger of the two offsets measures distance from a square footprint. The rim should be
    // at 3 + 0.4, and the check allows 0.1 less.
    EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 3.0f + 0.3f)
        << "the building's footprint grown by the agent radius is cut out";
    // The patch reaches 1.5 m from this centre, so a reach of 0.5 cannot touch the ground outside
    // it.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-7.5f, 0, -7.5f), hit, 0.5f, NavMesh::AllAreas))
        << "a flush not-walkable patch wins over the ground";

    NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(tri.areas.empty());
    // Three consecutive indices form a triangle, and areas holds one entry for each triangle.
    EXPECT_EQ(tri.indices.size(), tri.areas.size() * 3);
    bool sawWalkable = false, sawRoad = false;
    for (size_t t = 0; t < tri.areas.size(); ++t) {
        EXPECT_NE(tri.areas[t], NavMesh::NotWalkable);
        // Classifies a triangle by its centroid, as its corners may lie right on the border
        // between areas. The road begins at z = 6, and each side gets half a metre of slack.
        Vector3 mid = (tri.vertices[tri.indices[t * 3]] + tri.vertices[tri.indices[t * 3 + 1]] +
                       tri.vertices[tri.indices[t * 3 + 2]]) / 3.0f;
        sawWalkable |= tri.areas[t] == NavMesh::Walkable;
        sawRoad |= tri.areas[t] == NavMesh::Road;
        if (tri.areas[t] == NavMesh::Road) {
            EXPECT_GT(mid.z, 5.5f);
        } else {
            EXPECT_LT(mid.z, 6.5f);
        }
    }
    EXPECT_TRUE(sawWalkable && sawRoad);
    for (const Vector3& v : tri.vertices) {
        EXPECT_LE(std::fabs(v.x), 10.01f);
        EXPECT_NEAR(v.y, 0, 0.25f);
    }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtMeshEdgesAndExcludedAreas) {
    BuildRoadStrip(*world);
    NavMeshHit hit;
    // Raycast returns true when something blocks the line. A clear line returns false and reports
    // the target itself as the position.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 10), hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, 10, 0.01f);
    EXPECT_TRUE(NavMesh::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 10), hit, 1 << NavMesh::Walkable));
    EXPECT_NEAR(hit.position.z, -2, 0.4f) << "stops at the road";
    // The target is outside the ground, which ends at z = -20. The mesh stops one agent radius
    // earlier, at about -19.6.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(0, 0, -10), Vector3(0, 0, -40), hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, -20 + 0.4f, 0.4f) << "stops at the mesh border";
}

TEST_F(NavMeshQueryTest, ModifiersOverrideAreasOrLeaveGeometryOut) {
    AddSlab(*world, "Ground", -10, 10, -10, 10, NavMesh::Walkable);
    NavMeshSourceBox* street = AddSlab(*world, "Street", -10, 10, -2, 2, NavMesh::Walkable, 0.01f);
    NavMeshSourceBox* wall = AddSlab(*world, "Wall", -10, 10, 5, 6, NavMesh::NotWalkable, 3, 3);
    auto* paint = street->gameObject().AddComponent<NavMeshModifier>();
    // The slab itself is tagged Walkable, so a Road hit in the middle can only come from the
    // modifier.
    paint->overrideArea = true;
    paint->area = NavMesh::Road;
    // Without this the wall would cut a gap along z = 5 to 6, right where the sample below expects
    // walkable ground.
    wall->gameObject().AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    // Stands clear of the ground, which ends at x = 10, so a hit at its centre could only come
    // from the box itself.
    NavMeshSourceBox* typo = AddSlab(*world, "Typo", 12, 16, -2, 2, 7);
    LogCapture log;
    ASSERT_TRUE(AddSurface(*world)->BuildNavMesh());
    EXPECT_EQ(log.Count("'Typo': area 7 is not in the area table"), 1);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0.5f, 0), hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMesh::Road);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0.5f, 5.5f), hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMesh::Walkable) << "the ignored wall does not cut";
    EXPECT_FALSE(NavMesh::SamplePosition(typo->transform().position(), hit, 1, NavMesh::AllAreas))
        << "the box with a bad area is left out";
}

TEST_F(NavMeshQueryTest, FailedBakeReportsAndKeepsTheMeshInUse) {
    NavMeshSurface* surface = BuildRoadStrip(*world);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // world through the surface they are given.
        void (*spoil)(NavMeshSurface&);
        const char* message;
    };
    const Case cases[] = {
        {"cell size", [](NavMeshSurface& s) { s.cellSize = 0; }, "cell size"},
        {"tile size", [](NavMeshSurface& s) { s.tileSize = 400; }, "tile size"},
        {"no geometry", [](NavMeshSurface& s) { s.layerMask = 0; }, "no source geometry"},
        // Last: leaves a 1 km slab behind.
        {"area too large for the grid",
         [](NavMeshSurface& s) {
             // At a cell size of 0.05 a side of 1000 m takes 20000 cells, or 400 million for the
             // whole area.
             AddSlab(s.world(), "Huge", -500, 500, -500, 500, NavMesh::Walkable, -5);
             s.cellSize = 0.05f;
             s.tileSize = 16;
         },
         "too large"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps messages from earlier bakes out of the count.
        LogCapture log;
        NavMeshSurface& s = *surface;
        // Saved before spoiling and restored afterwards, so that the next case fails for its own
        // reason only.
        const float cell = s.cellSize;
        const int tile = s.tileSize, layers = s.layerMask;
        c.spoil(s);
        EXPECT_FALSE(s.BuildNavMesh()) << c.what;
        EXPECT_EQ(log.Count(c.message), 1) << c.what;
        s.cellSize = cell;
        s.tileSize = tile;
        s.layerMask = layers;
        // A bake that fails must leave the previous mesh installed and answering queries, not an
        // empty one.
        EXPECT_TRUE(s.isBaked) << c.what;
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 10), hit, 1, NavMesh::AllAreas)) << c.what;
    }
}
