/*
 * Walks agents over a small world with a road strip across it and checks placement, path
 * following, stopping and recovery from refused input. The first fixture bakes the strip before
 * each test, while the placement fixture starts without a mesh so that tests choose when it
 * appears. Tests set fields or call SetDestination, advance the world by steps or seconds, then
 * read the agent's public state back. Some effects show at once and others need a step, so the
 * position of each Step call is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "platform/engine/Log.h"

using namespace engine;
using namespace navtest;

class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override { BuildRoadStrip(*world); }
    // Runs until the agent has stopped near its destination; records whether it ever stood on the road.
    bool WalkUntilStopped(NavMeshAgent& agent, float seconds, bool* touchedRoad = nullptr) {
        // The predicate doubles as the probe: road contact is recorded whenever RunUntil evaluates
        // it, so touchedRoad covers the walk and not just its end. The flag is only ever set, so
        // callers must start it at false.
        return world->RunUntil(
            [&] {
                if (touchedRoad && OnRoad(agent.transform().position())) *touchedRoad = true;
                // Distance alone cannot signal arrival: it reads 0 before there is a destination
                // and infinity while a path is pending. The velocity test then waits for braking
                // to end, so that positions measured afterwards hold still.
                return !agent.pathPending && agent.hasPath && agent.remainingDistance <= agent.stoppingDistance + 0.05f &&
                       math::Length(agent.velocity) < 0.05f;
            },
            seconds);
    }
    // googletest constructs a new fixture for each test, and this initializer runs before SetUp,
    // which already dereferences the pointer.
    std::unique_ptr<World> world = testing_support::MakeWorld();
};

TEST_F(NavMeshAgentTest, AreaMaskDecidesWhetherTheRoadIsCrossed) {
    struct Case {
        const char* what;
        int mask;
        bool crosses;
    };
    // Masks hold one bit per area index, so shifting 1 by Walkable admits that area alone. Both
    // cases make the same 20 m trip from z = -10 to z = 10, and only the mask differs.
    for (Case c : {Case{"all areas", NavMesh::AllAreas, true}, Case{"walkable only", 1 << NavMesh::Walkable, false}}) {
        NavMeshAgent* agent = AddAgent(*world, c.what, Vector3(0, 0, -10), c.mask);
        ASSERT_TRUE(agent->isOnNavMesh) << c.what;
        ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10))) << c.what;
        bool touchedRoad = false;
        ASSERT_TRUE(WalkUntilStopped(*agent, 30, &touchedRoad)) << c.what;
        EXPECT_EQ(touchedRoad, c.crosses) << c.what;
        EXPECT_LT(math::Distance(agent->transform().position(), Vector3(0, 0, 10)), 0.3f) << c.what;
        // The next case starts from the same spot, where a leftover agent could push the new one
        // aside.
        world->Destroy(&agent->gameObject());
        world->Step();
    }
}

TEST_F(NavMeshAgentTest, PathPendingThenRemainingDistanceShrinksAlongThePath) {
    // The start lies far from the strip's open end near x = 12. The goal is 20 m away in a
    // straight line, so a remaining distance above 40 can only mean the detour was measured.
    NavMeshAgent* agent = AddAgent(*world, "Walker", Vector3(-15, 0, -10), 1 << NavMesh::Walkable);
    EXPECT_EQ(agent->remainingDistance, 0) << "no destination yet";
    EXPECT_FALSE(agent->hasPath);
    ASSERT_TRUE(agent->SetDestination(Vector3(-15, 0, 10)));
    EXPECT_TRUE(agent->pathPending);
    // Infinity keeps a check such as remainingDistance <= stoppingDistance from passing before the
    // path is known.
    EXPECT_TRUE(std::isinf(agent->remainingDistance)) << "unknown while pending, never 0";
    world->Step();
    EXPECT_FALSE(agent->pathPending);
    EXPECT_TRUE(agent->hasPath);
    EXPECT_EQ(agent->pathStatus, NavMeshPathStatus::PathComplete);
    NavMeshPath path;
    // Computes the same route separately, from where the step left the agent and with its own
    // mask, as a reference for the distance it reports.
    ASSERT_TRUE(NavMesh::CalculatePath(agent->transform().position(), Vector3(-15, 0, 10), agent->areaMask, path));
    EXPECT_NEAR(agent->remainingDistance, path.Length(), 1.0f) << "around the strip's end, not straight across";
    EXPECT_GT(agent->remainingDistance, 40.0f);
    float before = agent->remainingDistance;
    world->RunFor(2);
    EXPECT_LT(agent->remainingDistance, before - 3.0f);
    EXPECT_GT(math::Length(agent->desiredVelocity), 1.0f);
    EXPECT_LE(math::Length(agent->velocity), agent->speed + 0.01f);
}

TEST_F(NavMeshAgentTest, StopsAtItsStoppingDistanceAndKeepsThePath) {
    // The trip runs 20 m along z at x = 15, past the strip's end, so nothing bends it. With a
    // stopping distance of 2 the agent should halt near z = 3, with 5 near z = 0.
    for (float stopping : {0.0f, 2.0f, 5.0f}) {
        NavMeshAgent* agent = AddAgent(*world, "Stopper", Vector3(15, 0, -15));
        agent->stoppingDistance = stopping;
        ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 5)));
        ASSERT_TRUE(WalkUntilStopped(*agent, 20)) << stopping;
        float gap = math::Distance(agent->transform().position(), Vector3(15, 0, 5));
        EXPECT_NEAR(gap, stopping, 0.35f) << stopping;
        // Arrival does not clear the path, so hasPath must not be read as "still walking".
        EXPECT_TRUE(agent->hasPath);
        EXPECT_LT(math::Length(agent->desiredVelocity), 0.1f) << "no wish to move once there";
        // A further second exposes creeping: an agent that kept closing in on the exact
        // destination would change the gap by more than 0.05.
        world->RunFor(1);
        EXPECT_NEAR(math::Distance(agent->transform().position(), Vector3(15, 0, 5)), gap, 0.05f) << "stays";
        world->Destroy(&agent->gameObject());
        world->Step();
    }
}

TEST_F(NavMeshAgentTest, BadRequestsChangeNothing) {
    NavMeshAgent* agent = AddAgent(*world, "Walker", Vector3(0, 0, -10));
    // An accepted destination comes first, so the refusals below have a path and a position they
    // could wrongly disturb.
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, -5)));
    world->Step();
    EXPECT_FALSE(agent->SetDestination(Vector3(100, 0, 0))) << "off the mesh";
    EXPECT_EQ(agent->destination, Vector3(0, 0, -5));
    EXPECT_TRUE(agent->hasPath);
    const Vector3 before = agent->transform().position();
    EXPECT_FALSE(agent->Warp(Vector3(0, 0, 60)));
    EXPECT_EQ(agent->transform().position(), before);

    // A destination written as a field that is off the mesh is refused with a warning.
    LogCapture log;
    // A field write has no return value to report failure. The next step judges it, logs the
    // refusal and puts back the last accepted destination.
    agent->destination = Vector3(0, 50, 0);
    world->Step();
    EXPECT_EQ(agent->destination, Vector3(0, 0, -5));
    EXPECT_EQ(log.Count("is not on the nav mesh"), 1);

    // Disabling takes the agent off the mesh and enabling puts it back, both without a step in
    // between.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh);
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 5)));
    EXPECT_EQ(log.Count("needs an enabled agent"), 1);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh);
    EXPECT_TRUE(agent->SetDestination(Vector3(0, 0, 5)));
}

TEST_F(NavMeshAgentTest, WithoutPositionUpdatesTheAgentSimulatesAndTheObjectStays) {
    NavMeshAgent* agent = AddAgent(*world, "Rooted", Vector3(15, 0, -10));
    // Splits the simulated position from the object's: nextPosition goes on moving while the
    // transform stays where gameplay put it.
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 10)));
    world->RunFor(1);
    EXPECT_EQ(agent->transform().position(), Vector3(15, 0, -10)) << "gameplay moves the object";
    EXPECT_GT(agent->nextPosition.z, -9.0f) << "the simulation went on";
    EXPECT_GT(agent->desiredVelocity.z, 1.0f) << "and wishes to go on";

    // Gameplay pulls the simulation back to where its root motion took the object.
    agent->nextPosition = Vector3(15, 0, -9.5f);
    world->Step();
    // The simulation had already passed z = -9, so a value below that after one step shows that it
    // resumed from the written -9.5 and did not overwrite it.
    EXPECT_LT(agent->nextPosition.z, -9.0f);
}

TEST_F(NavMeshAgentTest, OutsideMovesOfTheObjectCarryTheAgent) {
    NavMeshAgent* agent = AddAgent(*world, "Pushed", Vector3(15, 0, -10));
    ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 10)));
    world->RunFor(0.5f);
    // A small shove keeps the path; a teleport far away keeps the destination.
    for (Vector3 to : {Vector3(16, 0, -8), Vector3(-15, 0, 15)}) {
        agent->transform().SetPosition(to);
        world->Step();
        EXPECT_LT(math::Distance(agent->transform().position(), to), 0.3f);
        EXPECT_EQ(agent->destination, Vector3(15, 0, 10));
        world->Step();
        // A pending path is accepted as well, because a teleport may force a new search that has
        // not finished yet.
        EXPECT_TRUE(agent->hasPath || agent->pathPending);
    }
    ASSERT_TRUE(WalkUntilStopped(*agent, 30));
    EXPECT_LT(math::Distance(agent->transform().position(), Vector3(15, 0, 10)), 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationFieldAndStopFlagAreTakenAtTheNextStep) {
    NavMeshAgent* agent = AddAgent(*world, "Scripted", Vector3(15, 0, -10));
    agent->destination = Vector3(15, 0, 10);
    world->Step();
    EXPECT_TRUE(agent->hasPath || agent->pathPending);
    world->RunFor(1);
    agent->isStopped = true;
    // Leaves time to brake before the held position is taken; otherwise the slowing down itself
    // would count as movement.
    world->RunFor(1.5f);
    const Vector3 held = agent->transform().position();
    world->RunFor(1);
    EXPECT_LT(math::Distance(agent->transform().position(), held), 0.01f);
    // Stopping keeps the path, which is why clearing the flag is enough to resume without setting
    // the destination again.
    EXPECT_TRUE(agent->hasPath);
    agent->isStopped = false;
    ASSERT_TRUE(WalkUntilStopped(*agent, 20));
    EXPECT_LT(math::Distance(agent->transform().position(), Vector3(15, 0, 10)), 0.3f);
}

TEST_F(NavMeshAgentTest, PathSamplingStopsOnTheFirstExcludedArea) {
    NavMeshAgent* agent = AddAgent(*world, "Sampler", Vector3(0, 0, -10));
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 10)));
    world->Step();
    // Read after the step, which may already have moved the agent, so the expected stops and
    // distances are measured from its actual position.
    const float startZ = agent->transform().position().z;
    struct Case {
        const char* what;
        int mask;
        float maxDistance;
        bool stopped;
        int hitMask;
        float stopZ;
    };
    const int walkable = 1 << NavMesh::Walkable, road = 1 << NavMesh::Road;
    // The result is true only when an excluded area ends the walk, not when the distance or the
    // path runs out. From about z = -10, a limit of 3 ends near -7 with false, while a limit of
    // 100 on walkable ground meets the kerb at -2 with true.
    const Case cases[] = {
        {"walkable only: stops at the kerb", walkable, 100, true, road, -2},
        {"short of the kerb", walkable, 3, false, walkable, startZ + 3},
        {"every area: to the end", NavMesh::AllAreas, 100, false, walkable, 10},
        {"no area: at once, reporting the ground under it", 0, 1, true, walkable, startZ},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(agent->SamplePathPosition(c.mask, c.maxDistance, hit), c.stopped) << c.what;
        EXPECT_EQ(hit.hit, c.stopped) << c.what;
        EXPECT_EQ(hit.mask, c.hitMask) << c.what;
        EXPECT_NEAR(hit.position.z, c.stopZ, 0.4f) << c.what;
        // The path runs straight along z here, so distance along it equals the difference in z.
        EXPECT_NEAR(hit.distance, c.stopZ - startZ, 0.4f) << c.what;
    }
}

TEST_F(NavMeshAgentTest, AgentOnAnExcludedAreaWalksOffItFirst) {
    NavMeshAgent* agent = AddAgent(*world, "Officer", Vector3(0, 0, 0));
    world->Step();
    NavMeshHit hit;
    // An empty mask excludes whatever is underfoot, so the sample stops immediately and names that
    // area. The loop below uses the same trick to notice when the agent has left the road.
    ASSERT_TRUE(agent->SamplePathPosition(0, 1, hit));
    EXPECT_EQ(hit.mask, 1 << NavMesh::Road);
    agent->areaMask = 1 << NavMesh::Walkable;
    ASSERT_TRUE(agent->SetDestination(Vector3(-10, 0, -12)));
    bool leftRoad = world->RunUntil([&] {
        NavMeshHit under;
        agent->SamplePathPosition(0, 1, under);
        return under.mask == (1 << NavMesh::Walkable);
    }, 10);
    ASSERT_TRUE(leftRoad);
    // The kerbs are at z = -2 and z = 2, so an agent that has just stepped off sideways is still
    // well within 3.
    EXPECT_LT(std::fabs(agent->transform().position().z), 3.0f) << "by the nearest way";
    // Tracking starts only now, since the agent began on the road and would otherwise fail at
    // once.
    bool touchedRoad = false;
    ASSERT_TRUE(WalkUntilStopped(*agent, 30, &touchedRoad));
    EXPECT_FALSE(touchedRoad) << "never back on the road";
    EXPECT_LT(math::Distance(agent->transform().position(), Vector3(-10, 0, -12)), 0.3f);
}

TEST_F(NavMeshAgentTest, CopyOfAWalkingAgentStartsWithoutAPath) {
    NavMeshAgent* agent = AddAgent(*world, "Original", Vector3(15, 0, -10));
    ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 10)));
    world->RunFor(0.5f);
    // The copy appears on top of a walking agent. It is placed on the mesh but must not inherit
    // the path, and the 1 m allowance below covers being pushed by its neighbour.
    GameObject* copy = world->Instantiate(agent->gameObject());
    auto* twin = copy->GetComponent<NavMeshAgent>();
    const Vector3 start = copy->transform().position();
    EXPECT_TRUE(twin->isOnNavMesh);
    EXPECT_FALSE(twin->hasPath);
    EXPECT_FALSE(twin->pathPending);
    world->RunFor(1);
    EXPECT_LT(math::Distance(copy->transform().position(), start), 1.0f) << "at most pushed aside by the original";
    EXPECT_TRUE(agent->hasPath);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent* agent = AddAgent(*world, "Jumper", Vector3(15, 0, -10));
    ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 10)));
    world->Step();
    // The target is 1 m above the ground and the check expects y near 0, so Warp also has to bring
    // the agent down onto the mesh.
    ASSERT_TRUE(agent->Warp(Vector3(-15, 1.0f, 15)));
    EXPECT_LT(math::Distance(agent->transform().position(), Vector3(-15, 0, 15)), 0.3f);
    EXPECT_FALSE(agent->hasPath);
    world->RunFor(1);
    EXPECT_LT(math::Distance(agent->transform().position(), Vector3(-15, 0, 15)), 0.3f) << "no path, no move";
}

TEST_F(NavMeshAgentTest, UpdateRotationTurnsTowardsTheWayOnlyWhenAsked) {
    NavMeshAgent* turner = AddAgent(*world, "Turner", Vector3(15, 0, -10));
    NavMeshAgent* fixed = AddAgent(*world, "Fixed", Vector3(17, 0, -10));
    fixed->updateRotation = false;
    // Both agents start out facing +Z and walk towards -Z, so the turner needs to finish half a
    // turn within the one-second run.
    turner->angularSpeed = 720;
    for (NavMeshAgent* a : {turner, fixed}) ASSERT_TRUE(a->SetDestination(a->transform().position() + Vector3(-0, 0, -8)));
    world->RunFor(1);
    EXPECT_LT(turner->transform().forward().z, -0.9f) << "faces -Z, where it walks";
    EXPECT_GT(fixed->transform().forward().z, 0.99f);
}

TEST_F(NavMeshAgentTest, ManyAgentsAllPlacedAndCrowdRunsTheSameTwice) {
    auto run = [&](World& w) {
        std::vector<NavMeshAgent*> list;
        for (int i = 0; i < 80; ++i) {
            // Ten agents per row, eight rows: x runs from -18 to 13.5 and z from -18 to -7.5, so
            // all start on the near side of the road. The integer division picks the row.
            float x = -18 + (i % 10) * 3.5f, z = -18 + (i / 10) * 1.5f;
            NavMeshAgent* a = AddAgent(w, "Crowd", Vector3(x, 0, z));
            EXPECT_TRUE(a->isOnNavMesh) << i;
            list.push_back(a);
        }
        // Mirroring x sends the agents across each other's way, which makes the result depend on
        // how they avoid one another.
        for (size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list[i]->SetDestination(Vector3(-list[i]->transform().position().x, 0, 15)));
        w.RunFor(3);
        double sum = 0;
        // Boils the final positions down to one number. The different weights keep an error in x
        // from cancelling an equal and opposite one in z.
        for (NavMeshAgent* a : list) sum += a->transform().position().x * 3 + a->transform().position().z;
        return sum;
    };
    double first = run(*world);
    // NavMesh is queried through static calls that take no world, so the old world has to be gone
    // before the next one bakes its mesh.
    world.reset();
    world = testing_support::MakeWorld();
    BuildRoadStrip(*world);
    // Compared without tolerance: the slightest difference in order or rounding between the runs
    // fails the test.
    EXPECT_EQ(run(*world), first);
}

class NavMeshAgentPlacementTest : public ::testing::Test {
protected:
    std::unique_ptr<World> world = testing_support::MakeWorld();
};

TEST_F(NavMeshAgentPlacementTest, AgentWithoutMeshWaitsAndIsPlacedWhenOneIsBaked) {
    LogCapture log;
    NavMeshAgent* early = AddAgent(*world, "Early", Vector3(0, 0, 10));
    // At z = 60 this agent is beyond the ground, so it stays unplaced even after the bake and
    // triggers the warning.
    NavMeshAgent* far = AddAgent(*world, "Far", Vector3(0, 0, 60));
    EXPECT_FALSE(early->isOnNavMesh);
    EXPECT_FALSE(early->SetDestination(Vector3(0, 0, 12)));
    BuildRoadStrip(*world);
    EXPECT_TRUE(early->isOnNavMesh) << "placed as the mesh is installed";
    EXPECT_TRUE(early->SetDestination(Vector3(0, 0, 12)));
    world->Step();
    EXPECT_FALSE(far->isOnNavMesh);
    EXPECT_EQ(log.Count("'Far' is not close enough to the nav mesh"), 1) << "warned once, not every frame";
    // Placement is tried again once the object has moved within reach; no call on the agent is
    // needed.
    far->transform().SetPosition(Vector3(0, 0, 15));
    world->Step();
    EXPECT_TRUE(far->isOnNavMesh);
}

TEST_F(NavMeshAgentPlacementTest, RemovingTheSurfaceTakesAgentsOffAndBackOn) {
    NavMeshSurface* surface = BuildRoadStrip(*world);
    NavMeshAgent* agent = AddAgent(*world, "Walker", Vector3(0, 0, 10));
    ASSERT_TRUE(agent->isOnNavMesh);
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_FALSE(surface->isBaked);
    // The data goes as soon as the surface is disabled, while the agent's own state is checked
    // after a step. On the way back the agent is on the mesh again without one.
    world->Step();
    EXPECT_FALSE(agent->isOnNavMesh);
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::HasData()) << "reinstalled without a rebake";
    EXPECT_TRUE(agent->isOnNavMesh);
    surface->RemoveData();
    EXPECT_FALSE(NavMesh::HasData());
}
