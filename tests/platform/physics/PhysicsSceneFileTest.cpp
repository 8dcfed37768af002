/*
 * Loads a scene from JSON text, then checks that the components hold the given values, that
 * physics acts on them, and that fields and operations can be reached by name through the
 * TypeRegistry. The path runs from the text through SceneLoader into a world, and from there to
 * rays and steps that show the simulated shapes. The second test covers layer names, which last
 * only as long as their world.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

// Barrel lists its Rigidbody before its collider and Rock the other way round, so the link between
// the two must not depend on the order.
static const char* kScene = R"({"objects": [
  {"name": "Ground", "layer": 9, "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [50, 1, 50]}}]},
  {"name": "Barrel", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "constraints": 112}},
                  {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.2, "direction": 2,
                                                          "center": [0, 0.1, 0]}}]},
  {"name": "Pickup", "transform": {"position": [5, 0.5, 0]},
   "components": [{"type": "SphereCollider", "fields": {"radius": 0.75, "isTrigger": true}}]},
  {"name": "Rock", "transform": {"position": [-5, 0, 0]},
   "components": [{"type": "MeshCollider", "fields": {"vertices": [[-1, 0, -1], [1, 0, -1], [0, 0, 1], [0, 2, 0]]}},
                  {"type": "Rigidbody", "enabled": true, "fields": {"isKinematic": true}}]}
]})";

TEST(PhysicsSceneFileTest, ScenesSetFieldsAndEventListsCallOperationsByName) {
    auto world = testing_support::MakeWorld();
    LoadResult result = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(),
                                                nlohmann::json::parse(kScene), "scenes/Physics.json");
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    GameObject* barrel = world->Find("Barrel");
    auto* rb = barrel->GetComponent<Rigidbody>();
    auto* capsule = barrel->GetComponent<CapsuleCollider>();
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);

    // The simulated shapes are the loaded ones.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // Lying along Z, only the radius counts upwards: 3 + 0.1 + 0.4 = 3.5. Upright, half the height
    // of 1.2 would give 3.7.
    EXPECT_NEAR(hit.distance, 10 - 3.5f, 1e-2f) << "a Z capsule of radius 0.4 raised by 0.1";
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 10 - 1.25f, 1e-3f);
    EXPECT_TRUE(hit.collider->isTrigger());
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {0, -1, 0}, hit));
    // The hull's top vertex is 2 above the rock, which stands at y = 0.
    EXPECT_NEAR(hit.distance, 8, 0.02f);
    EXPECT_TRUE(hit.rigidbody->isKinematic());
    EXPECT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit, 20, LayerMask::GetMask({"Default"}) | 1 << 9));

    // Run-time state is readable by name, as scripts probe it.
    world->RunFor(0.3f);
    const ComponentType* type = TypeRegistry::Global().Find("Rigidbody");
    ASSERT_NE(type, nullptr);
    const FieldInfo* velocity = type->FindField("velocity");
    ASSERT_NE(velocity, nullptr);
    // The names are seen from the JSON side: write turns the field into JSON, and read takes JSON
    // into the field. Index 1 is y.
    EXPECT_LT(velocity->write(rb)[1].get<float>(), -1.0f) << "falling";
    // A field written by name is taken up at the next step.
    LoadContext ctx(*world, "probe");
    velocity->read(rb, nlohmann::json::array({0, 0, 4}), ctx);
    world->RunFor(0.1f);
    // The barrel's drag of 0.5 slows it a little from 4 within 0.1 s, so the bound is 3.
    EXPECT_GT(rb->velocity().z, 3);

    // As an event list would call it.
    const OperationInfo* setKinematic = type->FindOperation("SetKinematic", ValueKind::Bool);
    ASSERT_NE(setKinematic, nullptr);
    setKinematic->call(*rb, Value(true));
    Vector3 held = barrel->transform().position();
    // Without the switch the barrel would go on at almost 4 m/s and fall.
    world->RunFor(0.5f);
    ExpectNear(barrel->transform().position(), held);
    const OperationInfo* setTrigger =
        TypeRegistry::Global().Find("SphereCollider")->FindOperation("SetTrigger", ValueKind::Bool);
    ASSERT_NE(setTrigger, nullptr);
    setTrigger->call(*world->Find("Pickup")->GetComponent<SphereCollider>(), Value(false));
    EXPECT_FALSE(world->Find("Pickup")->GetComponent<Collider>()->isTrigger());
}

TEST(PhysicsSceneFileTest, LayerNamesResolveAndResetWithEachWorld) {
    auto world = testing_support::MakeWorld();
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), 1 | 1 << 4);
    LayerMask::SetLayerName(9, "Vehicle");
    EXPECT_EQ(LayerMask::LayerToName(9), "Vehicle");
    LogCapture log;
    // An unknown name adds no bit and is logged; the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Vehicle", "Nope"}), 1 << 9);
    EXPECT_EQ(log.Count("no layer is named 'Nope'"), 1);
    // The old world goes first; a plain assignment would make the second while the first is still
    // alive.
    world.reset();
    world = testing_support::MakeWorld();
    EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), -1);
}
