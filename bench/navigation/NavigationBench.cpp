// Our navigation layer beside raw Recast/Detour doing the same work:
//   bake of the 400 m city (scene objects -> installed mesh, vs triangle soup
//   -> tile cache and mesh), and one crowd frame with 20 and 200 agents
//   walking between random sidewalk points (a world frame with NavMeshAgents,
//   vs dtCrowd::update plus reading positions back). Also: loading the city's
//   mesh from its cache file instead of baking it.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <random>

#include "BenchCity.h"
#include "RawNavigation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Both sides draw on these values: the raw bake takes the whole struct, while AddCitySurface
// copies chosen fields by name.
NavMeshBuildSettings CitySettings() {
    NavMeshBuildSettings s;  // the surface defaults: 0.3 m cells keep 3 m sidewalks and 2 m alleys open
    return s;
}

void AddCity(World& world) {
    for (const benchcity::Box& b : benchcity::CityBoxes()) {
        GameObject* o = world.CreateGameObject("Box");
        o->transform().SetPosition(b.center);
        auto* box = o->AddComponent<NavMeshSourceBox>();
        box->size = b.size;
        box->area = b.area;
    }
}

NavMeshSurface* AddCitySurface(World& world) {
    GameObject* o = world.CreateGameObject("Surface");
    o->SetActive(false);  // no bake on waking with default settings
    auto* surface = o->AddComponent<NavMeshSurface>();
    surface->bakeOnStart = false;
    // Waking the object after bakeOnStart is cleared leaves the baking to the explicit
    // BuildNavMesh call in each benchmark.
    o->SetActive(true);
    NavMeshBuildSettings s = CitySettings();
    // Three fields are handed over. A change to another field in CitySettings would reach the raw
    // bake alone unless it is copied here too, and the two bakes would then no longer do the same
    // work.
    surface->cellSize = s.cellSize;
    surface->tileSize = s.tileSize;
    surface->agentRadius = s.agentRadius;
    return surface;
}

// Flattens the boxes that AddCity places as objects into the plain arrays Bake reads, with one
// area id per triangle. The raw benchmarks call it before their timed loops.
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
    // A triangle is walkable when the y of its unit normal exceeds the cosine of the slope limit.
    // A limit of 45 degrees would give 0.707: flat ground with y = 1 passes, a wall with y = 0
    // does not.
    const float walkableY = std::cos(CitySettings().agentSlope * math::Deg2Rad);
    for (size_t t = 0; t < geometry.Areas().size(); ++t) {
        // The inner factor of 3 finds the triangle's corner in the index list, the outer one turns
        // that vertex number into an offset in the float array.
        const float* a = &soup.verts[soup.tris[t * 3] * 3];
        const float* b = &soup.verts[soup.tris[t * 3 + 1] * 3];
        const float* c = &soup.verts[soup.tris[t * 3 + 2] * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        rcVnormalize(n);
        int area = geometry.Areas()[t];
        // Building triangles carry Recast's highest area id as a marker, because rasterizing keeps
        // the higher id when spans with nearby tops merge; Bake turns the marker into "no area"
        // afterwards. Other areas shift up by one since 0 is RC_NULL_AREA, so an area numbered 0
        // is stored as 1.
        soup.voxelAreas.push_back(area == NavMesh::NotWalkable ? RC_WALKABLE_AREA
                                  : n[1] > walkableY           ? static_cast<unsigned char>(area + 1)
                                                               : RC_NULL_AREA);
    }
    return soup;
}

// Sidewalk points (block corners' pavements), the same list on both sides.
std::vector<Vector3> Waypoints(int count) {
    // The fixed seed makes repeated calls return the same list, so both crowds start and walk
    // between the same points.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> block(0, 7);
    std::uniform_real_distribution<float> along(5.5f, 44.5f);
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) {
        float x0 = -200 + block(rng) * 50.0f, z0 = -200 + block(rng) * 50.0f;
        out.push_back(rng() % 2 ? Vector3(x0 + along(rng), 0.15f, z0 + 6.5f) : Vector3(x0 + 6.5f, 0.15f, z0 + along(rng)));
    }
    return out;
}

void BM_BakeCity_Layer(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld();
    AddCity(*world);
    NavMeshSurface* surface = AddCitySurface(*world);
    for (auto _ : state) {
        // Scene and surface are built before the loop, so the time covers what BuildNavMesh does
        // with them.
        bool ok = surface->BuildNavMesh();
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("bake failed");
    }
    state.counters["triangles"] = static_cast<double>(NavMesh::CalculateTriangulation().areas.size());
}

// The other way to have the city's mesh at load: a valid cache file next to the scene.
void BM_LoadCityCache_Layer(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld();
    AddCity(*world);
    NavMeshSurface* surface = AddCitySurface(*world);
    // The process id keeps two benchmark runs at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() / ("city-bench-" + std::to_string(::getpid()) + ".navmesh");
    surface->cacheFile = file.string();
    // This untimed build leaves the cache file behind for the timed ones to load.
    if (!surface->BuildNavMesh()) return state.SkipWithError("bake failed");
    for (auto _ : state) {
        bool ok = surface->BuildNavMesh();
        benchmark::DoNotOptimize(ok);
        // Without this check a rejected cache file would go unnoticed and the loop would time full
        // bakes.
        if (!surface->loadedFromCache) state.SkipWithError("cache not used");
    }
    state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    std::filesystem::remove(file);
}

void BM_BakeCity_Raw(benchmark::State& state) {
    rawnav::Soup soup = CitySoup();
    for (auto _ : state) {
        // A new RawMesh per iteration gives Bake the empty object it needs; freeing it at the end
        // of the iteration is part of the measured time.
        rawnav::RawMesh mesh;
        bool ok = rawnav::Bake(soup, CitySettings(), mesh);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("bake failed");
    }
}

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWaypoints = 4096;

void BM_Crowd_Layer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld();
    AddCity(*world);
    if (!AddCitySurface(*world)->BuildNavMesh()) return state.SkipWithError("bake failed");
    std::vector<Vector3> points = Waypoints(kWaypoints);
    std::vector<NavMeshAgent*> agents;
    // Agent i starts at point i and heads for point i + n. With 20 agents the starts are points 0
    // to 19, the first goals 20 to 39, and later goals begin at 40. Starts are not wrapped, so n
    // must not exceed kWaypoints.
    for (int i = 0; i < n; ++i) {
        GameObject* o = world->CreateGameObject("Agent");
        o->transform().SetPosition(points[i]);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->updateRotation = false;
        a->SetDestination(points[(i + n) % kWaypoints]);
        agents.push_back(a);
    }
    size_t next = 2 * n;
    // One simulated second runs untimed, so that the measured frames show a crowd already under
    // way.
    for (int i = 0; i < 60; ++i) world->Step(kFrame);
    for (auto _ : state) {
        world->Step(kFrame);
        // Agents that arrive get the next point, which keeps the crowd walking however long the
        // loop runs. The distance is read only when no path is pending.
        for (NavMeshAgent* a : agents)
            if (!a->pathPending && a->remainingDistance < 0.5f) a->SetDestination(points[next++ % kWaypoints]);
    }
}

void BM_Crowd_Raw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    rawnav::Soup soup = CitySoup();
    rawnav::RawMesh mesh;
    if (!rawnav::Bake(soup, CitySettings(), mesh)) return state.SkipWithError("bake failed");
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(n, 1.0f, mesh.mesh);
    // Slot 0 is copied, changed and stored in slot 1, which the agents select through
    // obstacleAvoidanceType. Five divisions on two rings plus the centre make 11 velocity samples
    // per pass, so 22 over the two passes.
    dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(1, &params);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh.mesh, 2048);
    dtQueryFilter filter;
    // These are half extents: the search box is 10 m wide on each axis. It lets a waypoint that
    // erosion or a kiosk has left off the mesh snap to a nearby polygon.
    const float extents[3] = {5, 5, 5};
    std::vector<Vector3> points = Waypoints(kWaypoints);
    auto request = [&](int idx, const Vector3& p) {
        dtPolyRef ref = 0;
        float nearest[3];
        // If no polygon is found, ref stays 0 and the crowd refuses the request, so the agent
        // keeps its former target state.
        query->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    };
    std::vector<Vector3> positions(n);
    for (int i = 0; i < n; ++i) {
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2.0f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = 3.5f;
        // With a radius of 0.5 m, neighbours are looked for within 6 m and paths are shortened
        // over up to 15 m.
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 1;
        // The crowd has exactly n slots and hands out the first free one, so the indices run from
        // 0 to n - 1. The loops below rely on this when they use i as the agent index.
        int idx = crowd->addAgent(&points[i].x, &ap);
        request(idx, points[(i + n) % kWaypoints]);
    }
    size_t next = 2 * n;
    auto frame = [&] {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < n; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            positions[i] = Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
        }
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) {
        frame();
        for (int i = 0; i < n; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            // The target position is compared only once the crowd has accepted a path to it; until
            // then a request is still being worked on.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->npos, ag->targetPos) < 0.5f)
                request(i, points[next++ % kWaypoints]);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    // The query and the crowd point into the mesh, which RawMesh frees when the function returns,
    // so they must go first.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}

}  // namespace

// A bake is slow, so a longer minimum time gathers more iterations for the average.
BENCHMARK(BM_BakeCity_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BakeCity_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadCityCache_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crowd_Layer)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd_Raw)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
