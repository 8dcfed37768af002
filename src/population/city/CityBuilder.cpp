#include "population/city/CityBuilder.h"

#include "core/Static_Batching.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "population/city/CityBuildContext.h"
#include "population/city/CityGrid.h"
#include "population/city/CityRoads.h"
#include "population/city/CityScenery.h"
#include "population/city/CitySites.h"

namespace game {

using namespace engine;

void CityBuilder::Awake() { Build(); }

bool CityBuilder::Build() {
    if (built) return true;
    const std::string who = "CityBuilder on '" + gameObject().Path() + "'";
    const auto path = world().ContentDir() / layoutFile;
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(path);
    if (!read.ok()) {
        Log::Error(who + ": cannot read the layout: " + read.ErrorText());
        return false;
    }
    const nlohmann::json& json = read.value;
    std::vector<std::string> errors;
    std::optional<CityLayout> layout = CityLayout::Parse(json, layoutFile, errors);
    if (!layout) {
        for (const std::string& e : errors) Log::Error(who + ": " + e);
        return false;
    }
    Scene* scene = gameObject().scene();
    CityGrid grid(*layout);
    CityBuildContext ctx(world(), *scene, grid);
    auto group = [&](const char* name, bool isStatic) {
        GameObject* object = ctx.Object(name, &transform(), Vector3(0), isStatic);
        if (isStatic) object->AddComponent<Static_Batching>();
        return &object->transform();
    };
    ctx.ground = group("Ground", true);
    ctx.buildings = group("Buildings", true);
    ctx.roads = group("Roads", true);
    ctx.furniture = group("Furniture", true);
    ctx.props = group("Props", false);
    ctx.lanes = group("Lanes", false);
    ctx.sites = group("Sites", false);

    CitySites::Reserve(ctx);
    CityScenery::Build(ctx);
    laneNodeCount = CityRoads::Build(ctx);
    CitySites::Build(ctx);
    built = true;
    objectCount = 0;
    for (const auto& object : scene->Objects()) objectCount += object->transform().IsChildOf(transform()) ? 1 : 0;
    if (NavMeshSurface* surface = navMeshSurface.Get()) surface->BuildNavMesh();
    return true;
}

}  // namespace game
