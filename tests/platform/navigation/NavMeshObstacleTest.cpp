/*
 * Checks how obstacles act on a baked corridor in their two modes: carving ones change the mesh
 * and so the paths, while the others only make agents steer aside. Each test adds an obstacle,
 * steps the world so that it takes effect, and then queries NavMesh or walks an agent past it. The
 * corridor is narrow enough that an obstacle against one wall leaves a single way through, which
 * makes the expected detour easy to predict.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "platform/navigation/NavMeshObstacle.h"

using namespace engine;
using namespace navtest;

class NavMeshObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 6 m wide corridor, 40 m long, along z.
        AddSlab(*world, "Corridor", -3, 3, -20, 20, NavMesh::Walkable);
        ASSERT_TRUE(AddSurface(*world)->BuildNavMesh());
    }
    // The world owns the obstacle. Size and radius keep their defaults, so callers adjust them
    // before the next step, when carving is expected to show.
    NavMeshObstacle* AddObstacle(const Vector3& at, NavMeshObstacleShape shape, bool carving) {
        GameObject* o = world->CreateGameObject("Obstacle");
        o->transform().SetPosition(at);
        auto* obstacle = o->AddComponent<NavMeshObstacle>();
        obstacle->shape = shape;
        obstacle->carving = carving;
        return obstacle;
    }
    float PathLength(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        // Failed and partial paths both give -1, which cannot pass for a length near 20.
        return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) && path.status == NavMeshPathStatus::PathComplete
                   ? path.Length()
                   : -1.0f;
    }
    std::unique_ptr<World> world = testing_support::MakeWorld();
};

TEST_F(NavMeshObstacleTest, CarvingCutsPathsAndGivesThemBackWhenRemovedOrMoved) {
    const Vector3 a(0, 0, -10), b(0, 0, 10);
    ASSERT_NEAR(PathLength(a, b), 20, 0.3f);
    struct Case {
        const char* what;
        NavMeshObstacleShape shape;
        Vector3 size;
        float yaw;
    };
    // Each covers x from -3 to 1 (1.4 grown by the agent radius), leaving a
    // gap on the +x side only, so paths must bend round it.
    const Case cases[] = {
        {"box across", NavMeshObstacleShape::Box, {4, 2, 1}, 0},
        {"box turned a quarter", NavMeshObstacleShape::Box, {1, 2, 4}, 90},
        {"capsule", NavMeshObstacleShape::Capsule, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        NavMeshObstacle* wall = AddObstacle(Vector3(-1, 1, 0), c.shape, true);
        wall->size = c.size;
        // Set for all cases, though the boxes are described by size. For the capsule a radius of 2
        // around x = -1 gives the same span from -3 to 1.
        wall->radius = 2.0f;
        wall->transform().SetEulerAngles(Vector3(0, c.yaw, 0));
        world->Step();
        EXPECT_TRUE(wall->isCarved) << c.what;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(a, b, NavMesh::AllAreas, path)) << c.what;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << c.what;
        // Two corners would be a straight line, so at least three are needed to prove a bend.
        ASSERT_GE(path.corners.size(), 3u) << c.what;
        // Skips the first and last corner, which are the end points at x = 0. The bends should lie
        // at 1 + 0.4 = 1.4, and 1.3 leaves some slack.
        for (size_t i = 1; i + 1 < path.corners.size(); ++i) EXPECT_GT(path.corners[i].x, 1.3f) << c.what;
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-1, 0, 0), hit, 1.0f, NavMesh::AllAreas)) << c.what;

        // z = 15 lies beyond the path's end at z = 10, so the direct 20 m way must be open again
        // while the hole appears at the new place.
        wall->transform().SetPosition(Vector3(-1, 1, 15));  // moved out of the way: re-carved there
        world->Step();
        EXPECT_NEAR(PathLength(a, b), 20, 0.3f) << c.what;
        EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-1, 0, 15), hit, 1.0f, NavMesh::AllAreas)) << c.what;

        wall->SetEnabled(false);
        world->Step();
        EXPECT_FALSE(wall->isCarved) << c.what;
        // The reach is tighter than in the checks for a hole: at 0.3 m the mesh must be back right
        // here, not merely nearby.
        EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-1, 0, 15), hit, 0.3f, NavMesh::AllAreas)) << c.what;
        world->Destroy(&wall->gameObject());
        world->Step();
    }
}

TEST_F(NavMeshObstacleTest, CarvedObstacleIsWalkedAroundByAgents) {
    AddObstacle(Vector3(-1, 1, 0), NavMeshObstacleShape::Box, true)->size = Vector3(4, 2, 1);
    world->Step();
    NavMeshAgent* agent = AddAgent(*world, "Walker", Vector3(0, 0, -10));
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
    bool inside = false;
    ASSERT_TRUE(world->RunUntil([&] {
        Vector3 p = agent->transform().position();
        // The box reaches from the corridor's wall to x = 1 and half a metre either way in z, so
        // these two tests describe its uncarved footprint.
        inside |= p.x < 1.0f && std::fabs(p.z) < 0.5f;
        // hasPath is needed because the remaining distance is also 0 for an agent without a path.
        return agent->hasPath && agent->remainingDistance < 0.05f;
    }, 20));
    EXPECT_FALSE(inside);
}

TEST_F(NavMeshObstacleTest, NonCarvingObstacleIsAvoidedLocallyAndLeavesPathsAlone) {
    NavMeshObstacle* post = AddObstacle(Vector3(0, 1, 0), NavMeshObstacleShape::Capsule, false);
    post->radius = 0.8f;
    // Gives a carving obstacle time to act, so the unchanged path below is not just a matter of
    // checking too early.
    world->RunFrames(2);
    EXPECT_FALSE(post->isCarved);
    EXPECT_NEAR(PathLength(Vector3(0, 0, -10), Vector3(0, 0, 10)), 20, 0.3f) << "paths ignore it";

    // Starts slightly off the post's centre line. Walking straight on would pass within 0.1 m of
    // the centre, far inside the 0.8 m radius that the final check demands.
    NavMeshAgent* agent = AddAgent(*world, "Walker", Vector3(0.1f, 0, -10));
    agent->obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
    ASSERT_TRUE(agent->SetDestination(Vector3(0.1f, 0, 10)));
    float closest = 100;
    ASSERT_TRUE(world->RunUntil([&] {
        Vector3 p = agent->transform().position();
        // Height is dropped so that only the horizontal distance to the post's axis counts.
        closest = std::min(closest, math::Distance(Vector3(p.x, 0, p.z), Vector3(0, 0, 0)));
        return agent->hasPath && agent->remainingDistance < 0.2f;
    }, 30));
    EXPECT_GT(closest, 0.8f) << "kept out of the post";
}
