#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The play scene starts in the city; walking out along the outskirt road
// through the border's patches streams the off-road area in and the city out,
// and walking back does the reverse.
TEST(AreaStreamingTest, ThePatchesAtTheBorderSwapTheCityAndTheOffroadArea) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    world->RunFor(0.2f);
    auto& scenes = world->Scenes();
    EXPECT_TRUE(scenes.IsLoaded("City"));
    EXPECT_TRUE(scenes.IsLoaded("Transition"));
    EXPECT_FALSE(scenes.IsLoaded("Offroad"));

    GameObject* player = world->Find("Player");
    ASSERT_NE(player, nullptr);
    auto walkTo = [&](float x) {
        // In 1 m steps, so the body passes through each volume on the way.
        float from = player->transform().position().x;
        for (int i = 1; i <= 40; ++i) {
            Vector3 p(from + (x - from) * static_cast<float>(i) / 40.0f, 0.3f, -212);
            player->transform().SetPosition(p);
            if (auto* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0));
            world->RunFrames(2);
        }
        world->RunFor(0.3f);
    };
    walkTo(470);
    EXPECT_TRUE(scenes.IsLoaded("City")) << "past the inner patch the city stays";
    walkTo(505);
    EXPECT_TRUE(scenes.IsLoaded("Offroad"));
    EXPECT_FALSE(scenes.IsLoaded("City")) << "past the outer patch the city streams out";
    EXPECT_TRUE(scenes.IsLoaded("Transition"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({600, 0, -300}, hit, 2, NavMesh::AllAreas)) << "the off-road nav mesh is in";
    LaneGraph* lanes = LaneGraph::Of(*world);
    ASSERT_NE(lanes, nullptr);
    for (LaneNode* node : lanes->Nodes())
        for (LaneDirection way : {LaneDirection::Next, LaneDirection::Previous})
            EXPECT_FALSE(lanes->Choices(*node, way).empty()) << "off-road lanes run on: " << node->gameObject().Path();

    walkTo(440);
    EXPECT_TRUE(scenes.IsLoaded("City")) << "back past the inner patch";
    EXPECT_FALSE(scenes.IsLoaded("Offroad"));
    EXPECT_TRUE(NavMesh::SamplePosition({-23, 0.15f, -5}, hit, 1, 1 << NavMesh::Walkable)) << "the city's nav mesh is back";
}

}  // namespace
