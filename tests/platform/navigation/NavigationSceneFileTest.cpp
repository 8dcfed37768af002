#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/NavMeshObstacle.h"

using namespace engine;

// The agent comes before the surface in the file: baking as the scene wakes
// still has it on the mesh before any Start runs.
static const char* kScene = R"({"objects": [
  {"name": "Walker", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "NavMeshAgent", "fields": {"speed": 2, "stoppingDistance": 1, "areaMask": 1,
                                                        "updateRotation": false}}]},
  {"name": "Goal", "transform": {"position": [0, 0, 10]}},
  {"name": "Ground", "transform": {"position": [0, -0.1, 0]},
   "components": [{"type": "NavMeshSourceBox", "fields": {"area": 0, "size": [40, 0.2, 40]}}]},
  {"name": "Road", "transform": {"position": [-4, -0.1, 0]},
   "components": [{"type": "NavMeshSourceBox", "fields": {"area": 3, "size": [32, 0.2, 4]}}]},
  {"name": "Post", "transform": {"position": [15, 1, 10]},
   "components": [{"type": "NavMeshObstacle", "fields": {"shape": 0, "radius": 0.5, "carving": true}}]},
  {"name": "Surface",
   "components": [{"type": "NavMeshSurface", "fields": {"cellSize": 0.25, "tileSize": 48, "agentRadius": 0.4}}]}
]})";

// Nothing is stepped before the baked and on-mesh checks, so loading alone must produce both. The
// walker's mask of 1 holds the bit for area 0, the ground, and not the bit for area 3, the road,
// which forces the detour checked below.
TEST(NavigationSceneFileTest, SceneBakesOnLoadAndAgentsAreDrivenByName) {
    auto world = testing_support::MakeWorld();
    Scene& scene = world->Scenes().EnsureActiveScene();
    LoadResult result = SceneLoader::BuildScene(*world, scene, nlohmann::json::parse(kScene), "scenes/Nav.json");
    // ASSERT leaves the test at once, so the lookups below do not dereference objects from a
    // failed load.
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    auto* agent = world->Find("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(world->Find("Surface")->GetComponent<NavMeshSurface>()->isBaked);
    EXPECT_TRUE(agent->isOnNavMesh);
    EXPECT_EQ(agent->speed, 2);
    EXPECT_EQ(agent->areaMask, 1);

    // As an event list would: by type, operation name and an object argument.
    const ComponentType* type = TypeRegistry::Global().Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    // The lookup takes the argument kind as well as the name, so the value passed to call must be
    // an object reference.
    const OperationInfo* go = type->FindOperation("SetDestinationObject", ValueKind::Object);
    ASSERT_NE(go, nullptr);
    go->call(*agent, Value(Ref<GameObject>(world->Find("Goal"))));
    world->Step();
    // Run-time state is readable by name as scripts probe it.
    const FieldInfo* remaining = type->FindField("remainingDistance");
    ASSERT_NE(remaining, nullptr);
    // The road spans x = -20 to 12 and z = -2 to 2. Straight across is 20 m; by the corner at x =
    // 12 it is about 14.4 + 4 + 14.4 = 33 m, so 25 separates the two routes. Despite its name,
    // write here takes the agent and returns the field's value.
    EXPECT_GT(remaining->write(agent).get<float>(), 25.0f) << "around the road's end";
    // 25 s at speed 2 covers up to 50 m, enough for the 33 m detour. The walker then halts about 1
    // m short, its stoppingDistance.
    world->RunFor(25);
    EXPECT_NEAR(math::Distance(agent->transform().position(), Vector3(0, 0, 10)), 1.0f, 0.35f);
    EXPECT_TRUE(world->Find("Post")->GetComponent<NavMeshObstacle>()->isCarved);
}

// Solid box colliders are source geometry too (physics offers them); trigger
// volumes are not. A surface that bakes as it wakes, before the colliders
// after it in the file are enabled, sees them all the same.
TEST(NavigationSceneFileTest, SolidBoxCollidersBakeAndTriggersDoNot) {
    const char* surface =
        R"({"name": "Surface", "components": [{"type": "NavMeshSurface", "fields": {"cellSize": 0.3, "agentRadius": 0.4}}]})";
    const char* colliders = R"(
      {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [30, 1, 30]},
       "components": [{"type": "BoxCollider"}]},
      {"name": "Pickup Zone", "transform": {"position": [40, -0.5, 0], "scale": [10, 1, 10]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})";
    for (bool surfaceFirst : {false, true}) {
        SCOPED_TRACE(surfaceFirst ? "surface first" : "surface last");
        auto world = testing_support::MakeWorld();
        Scene& scene = world->Scenes().EnsureActiveScene();
        std::string objects = surfaceFirst ? std::string(surface) + "," + colliders
                                           : std::string(colliders) + "," + surface;
        auto doc = nlohmann::json::parse(R"({"objects": [)" + objects + "]}");
        LoadResult result = SceneLoader::BuildScene(*world, scene, doc, "scenes/Colliders.json");
        ASSERT_TRUE(result.ok()) << result.ErrorText();
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
        EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, hit, 1.0f, NavMesh::AllAreas)) << "a trigger is no floor";
    }
}
