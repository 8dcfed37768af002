#include "platform/navigation/NavMesh.h"

#include <array>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavigationCore.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, NavMesh::AreaCount> kAreaNames = {"Walkable", "Not Walkable", "Jump", "Road",
                                                                                  "Crossing"};

navdetail::NavigationCore* CurrentCore() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto* system = world->FindSystem<NavigationSystem>();
    return system ? &system->Core() : nullptr;
}

navdetail::NavMeshRuntime* CurrentMesh() {
    auto* core = CurrentCore();
    return core ? core->Runtime() : nullptr;
}

}  // namespace

int NavMesh::GetAreaFromName(std::string_view name) {
    for (int i = 0; i < AreaCount; ++i)
        if (kAreaNames[i] == name) return i;
    return -1;
}

std::string_view NavMesh::GetAreaName(int area) {
    return area >= 0 && area < AreaCount ? kAreaNames[area] : std::string_view();
}

void NavMesh::SetAreaCost(int area, float cost) {
    World* world = World::Current();
    if (!world) return;
    // Uses System rather than FindSystem, so unlike the queries it has no branch for a missing
    // system.
    world->System<NavigationSystem>().Core().SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    auto* core = CurrentCore();
    if (core) return core->AreaCost(area);
    // Without a core the default costs are reported: 2 for Jump, 1 for other valid areas and 0 for
    // an index such as 7.
    return area == Jump ? 2.0f : (area >= 0 && area < AreaCount ? 1.0f : 0.0f);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Reset first, so that an early return leaves no result from a previous query.
    hit = NavMeshHit{};
    auto* core = CurrentCore();
    if (!core || !core->Runtime()) return false;
    return core->Runtime()->SamplePosition(sourcePosition, hit, maxDistance, core->Filter(areaMask));
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    // Cleared before the checks, so a failed call does not leave the old corners to be followed.
    path.ClearCorners();
    auto* core = CurrentCore();
    if (!core || !core->Runtime()) return false;
    return core->Runtime()->CalculatePath(source, target, core->Filter(areaMask), path);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, const AreaCosts& areaCosts,
                            NavMeshPath& path) {
    path.ClearCorners();
    for (int area = 0; area < AreaCount; ++area)
        if (!(areaCosts[static_cast<size_t>(area)] >= 1.0f)) {
            Log::Error("NavMesh.CalculatePath: cost " + std::to_string(areaCosts[static_cast<size_t>(area)]) +
                       " of area '" + std::string(GetAreaName(area)) + "' is below 1 (paths would not be shortest)");
            return false;
        }
    auto* core = CurrentCore();
    if (!core || !core->Runtime()) return false;
    float costs[16];
    for (int area = 0; area < 16; ++area)
        costs[area] = area < AreaCount ? areaCosts[static_cast<size_t>(area)] : core->AreaCost(area);
    return core->Runtime()->CalculatePath(source, target, navdetail::NavMeshRuntime::MakeFilter(areaMask, costs), path);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    auto* core = CurrentCore();
    if (!core || !core->Runtime()) return false;
    return core->Runtime()->Raycast(source, target, core->Filter(areaMask), hit);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    auto* mesh = CurrentMesh();
    return mesh ? mesh->Triangulation() : NavMeshTriangulation{};
}

bool NavMesh::HasData() { return CurrentMesh() != nullptr; }

}  // namespace engine
