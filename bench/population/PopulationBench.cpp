// The city's people frame by frame:
//   - a headless frame of the play scene with its default population
//     (the spawner filling 8 people and 8 vehicles around the player);
//   - a frame of the benchmark city with 50, 100 and 200 AI people wandering
//     (behaviour, body, root motion, combat, despawn, their crowd) and one
//     parked vehicle per four people, to show the cost grows linearly;
//   - the crowd part of that frame (agents kept at their bodies, planning
//     and avoidance) beside raw Detour doing the same work.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "../navigation/BenchCity.h"
#include "../navigation/RawNavigation.h"
#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/engine/TypeRegistry.h"
#include "population/AIContoller.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const char* const kPeople[] = {"Pedestrian",          "PedestrianWoman",  "PedestrianOffice", "PedestrianJacket",
                               "PedestrianTracksuit", "PedestrianSummer", "PedestrianElder",  "PedestrianRunner"};

// The benchmark city as solid boxes: physics ground for the bodies and nav
// mesh source with each box's area.
void AddCity(World& world) {
    for (const benchcity::Box& b : benchcity::CityBoxes()) {
        GameObject* o = world.CreateGameObject("Box");
        o->isStatic = true;
        o->transform().SetPosition(b.center);
        o->AddComponent<BoxCollider>()->SetSize(b.size);
        auto* modifier = o->AddComponent<NavMeshModifier>();
        modifier->overrideArea = true;
        modifier->area = b.area;
    }
}

bool Bake(World& world) {
    GameObject* o = world.CreateGameObject("Surface");
    o->SetActive(false);
    auto* surface = o->AddComponent<NavMeshSurface>();
    surface->bakeOnStart = false;
    o->SetActive(true);
    return surface->BuildNavMesh();
}

// Points on the pavements within `radius` of the centre.
std::vector<Vector3> Pavement(int count, float radius, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> block(0, 7);
    std::uniform_real_distribution<float> along(6.5f, 43.5f);
    std::vector<Vector3> out;
    while (static_cast<int>(out.size()) < count) {
        float x0 = -200 + block(rng) * 50.0f, z0 = -200 + block(rng) * 50.0f;
        Vector3 p = rng() % 2 ? Vector3(x0 + along(rng), 0.16f, z0 + 6.5f) : Vector3(x0 + 6.5f, 0.16f, z0 + along(rng));
        if (std::abs(p.x) < radius && std::abs(p.z) < radius) out.push_back(p);
    }
    return out;
}

struct City {
    std::unique_ptr<World> world;
    std::vector<NavMeshAgent*> agents;
};

// `people` AI people wandering around the player and one parked car per four.
City MakeCity(int people) {
    City c;
    Log::SetEchoToStderr(false);
    c.world = testing_support::MakeWorld(testing_support::GameContentDir());
    World& w = *c.world;
    AddCity(w);
    if (!Bake(w)) return c;
    game::Utils::isFirstTime(1);
    auto* gsm = w.CreateGameObject("GameState")->AddComponent<game::GameStateManager>();
    game::Utils::isTutorialActive = false;
    GameObject* player = w.InstantiateTemplate("Player", Vector3(5, 0.16f, 7), math::Identity());
    gsm->player = player;
    auto* registry = w.CreateGameObject("AI Controller")->AddComponent<game::AIContoller>();
    registry->player = &player->transform();
    std::vector<Vector3> spots = Pavement(people, 110, 7);
    for (int i = 0; i < people; ++i) {
        GameObject* p = w.InstantiateTemplate(std::getenv("BENCH_PERSON") ? std::getenv("BENCH_PERSON") : kPeople[i % 8], spots[static_cast<size_t>(i)], math::Identity());
        if (p) c.agents.push_back(p->GetComponent<NavMeshAgent>());
    }
    // Cars at the kerb, on the road beside the blocks.
    std::mt19937 rng(11);
    for (int i = 0; i < people / 4; ++i) {
        float x = -195 + static_cast<float>(rng() % 8) * 50.0f + 7.5f, z = -150 + static_cast<float>(rng() % 6) * 50.0f;
        w.InstantiateTemplate("Car_Sedan", Vector3(x, 0.3f, z), math::Identity());
    }
    w.RunFor(3);  // everyone settled and on the move
    return c;
}

void BM_PopulationFrame(benchmark::State& state) {
    City c = MakeCity(static_cast<int>(state.range(0)));
    if (c.agents.empty()) return state.SkipWithError("the city did not come up");
    for (auto _ : state) c.world->Step(kFrame);
    state.counters["people"] = static_cast<double>(c.world->FindGameObjectsWithTag("Enemy").size());
    state.counters["vehicles"] = static_cast<double>(c.world->FindGameObjectsWithTag("Vehicle").size());
}

void BM_PlaySceneFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    game::Utils::isFirstTime(1);
    world->Scenes().LoadScene("Play");
    world->RunFor(30);  // the spawner fills its budgets
    for (auto _ : state) world->Step(kFrame);
    game::AIContoller* registry = game::AIContoller::manager.Get();
    state.counters["people"] = registry ? registry->currentHumans : 0;
    state.counters["vehicles"] = registry ? registry->currentVehicles : 0;
}

// --- the crowd part: what the people ask of navigation each frame ---------
//
// Every agent is put back at its body (here: moved on by its wished velocity,
// as root motion would), then the crowd plans and avoids. Wander points are
// renewed on arrival.

void BM_Crowd_Layer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld();
    AddCity(*world);
    if (!Bake(*world)) return state.SkipWithError("bake failed");
    std::vector<Vector3> points = Pavement(4096, 110, 3);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* o = world->CreateGameObject("Agent");
        o->transform().SetPosition(points[static_cast<size_t>(i)]);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->updatePosition = false;
        a->updateRotation = false;
        a->radius = 0.3f;
        a->height = 1.8f;
        a->speed = 0.5f;
        a->obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
        agents.push_back(a);
    }
    world->Step(kFrame);
    size_t next = static_cast<size_t>(n);
    for (NavMeshAgent* a : agents) a->SetDestination(points[next++ % points.size()]);
    auto frame = [&] {
        for (NavMeshAgent* a : agents) {
            Transform& t = a->transform();
            t.SetPosition(t.position() + a->desiredVelocity * 2.5f * kFrame);
            a->nextPosition = t.position();
            if (!a->pathPending && a->remainingDistance < 0.5f) a->SetDestination(points[next++ % points.size()]);
        }
        world->Step(kFrame);
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
}

rawnav::Soup CitySoup() {
    NavMeshGeometry geometry;
    for (const benchcity::Box& b : benchcity::CityBoxes())
        geometry.AddBox(glm::translate(Matrix4(1.0f), b.center), Vector3(0), b.size, b.area);
    rawnav::Soup soup;
    soup.verts = geometry.Vertices();
    soup.tris = geometry.Indices();
    Vector3 lo, hi;
    geometry.Bounds(lo, hi);
    rcVcopy(soup.bmin, &lo.x);
    rcVcopy(soup.bmax, &hi.x);
    const float walkableY = std::cos(NavMeshBuildSettings{}.agentSlope * math::Deg2Rad);
    for (size_t t = 0; t < geometry.Areas().size(); ++t) {
        const float* a = &soup.verts[static_cast<size_t>(soup.tris[t * 3]) * 3];
        const float* b = &soup.verts[static_cast<size_t>(soup.tris[t * 3 + 1]) * 3];
        const float* c = &soup.verts[static_cast<size_t>(soup.tris[t * 3 + 2]) * 3];
        float e0[3], e1[3], nrm[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(nrm, e0, e1);
        rcVnormalize(nrm);
        int area = geometry.Areas()[t];
        soup.voxelAreas.push_back(area == NavMesh::NotWalkable ? RC_WALKABLE_AREA
                                  : nrm[1] > walkableY         ? static_cast<unsigned char>(area + 1)
                                                               : RC_NULL_AREA);
    }
    return soup;
}

void BM_Crowd_Raw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    rawnav::Soup soup = CitySoup();
    rawnav::RawMesh mesh;
    if (!rawnav::Bake(soup, NavMeshBuildSettings{}, mesh)) return state.SkipWithError("bake failed");
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(n, 1.0f, mesh.mesh);
    dtObstacleAvoidanceParams high = *crowd->getObstacleAvoidanceParams(0);
    high.velBias = 0.5f;
    high.adaptiveDivs = 7;
    high.adaptiveRings = 3;
    high.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &high);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh.mesh, 2048);
    dtQueryFilter filter;
    const float extents[3] = {5, 5, 5};
    std::vector<Vector3> points = Pavement(4096, 110, 3);
    auto request = [&](int idx, const Vector3& p) {
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    };
    std::vector<Vector3> bodies(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        dtCrowdAgentParams ap{};
        ap.radius = 0.3f;
        ap.height = 1.8f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = 0.5f;
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 3;
        bodies[static_cast<size_t>(i)] = points[static_cast<size_t>(i)];
        int idx = crowd->addAgent(&points[static_cast<size_t>(i)].x, &ap);
        request(idx, points[static_cast<size_t>(i + n) % points.size()]);
    }
    size_t next = 2 * static_cast<size_t>(n);
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            dtCrowdAgent* ag = crowd->getEditableAgent(i);
            Vector3& body = bodies[static_cast<size_t>(i)];
            body += Vector3(ag->nvel[0], ag->nvel[1], ag->nvel[2]) * 2.5f * kFrame;
            ag->corridor.movePosition(&body.x, query, &filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            ag->boundary.reset();
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->npos, ag->targetPos) < 0.5f)
                request(i, points[next++ % points.size()]);
        }
        crowd->update(kFrame, nullptr);
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(bodies.data());
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}

}  // namespace

BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PopulationFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Crowd_Layer)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd_Raw)->Arg(200)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
