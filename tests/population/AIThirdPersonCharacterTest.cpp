// The AI body on a kerb: the 15 cm step from the road up to a sidewalk.
#include <gtest/gtest.h>

#include "PopulationTestScene.h"
#include "population/AIThirdPersonCharacter.h"

namespace {

using namespace poptest;

// A person whose middle has stepped a few centimetres past the kerb's edge,
// the road 15 cm below his feet, still stands on the kerb and walks on up
// onto the sidewalk, rather than hanging on the edge neither grounded (no
// root motion) nor falling.
TEST(AIThirdPersonCharacterTest, APersonOnAKerbsEdgeStandsOnItAndWalksOn) {
    PopulationScene s = MakePopulationScene();
    constexpr float kKerb = 0.15f, kEdge = 15;
    GameObject* sidewalk = s.world->CreateGameObject("Sidewalk");
    sidewalk->transform().SetPosition(Vector3(0, kKerb * 0.5f, kEdge + 5));
    sidewalk->AddComponent<BoxCollider>()->SetSize(Vector3(10, kKerb, 10));
    constexpr float kPast = 0.05f;  // m, as an officer stepping out of a car by the kerb was seen hanging
    GameObject* person = s.Spawn("Pedestrian", Vector3(0, kKerb, kEdge - kPast));
    ASSERT_NE(person, nullptr);
    person->GetComponent<AICharacterControl>()->SetEnabled(false);
    auto& body = *person->GetComponent<AIThirdPersonCharacter>();
    s.world->RunFrames(2);
    body.Move(Vector3(0), false, false);
    EXPECT_TRUE(body.m_IsGrounded) << "stands on the kerb";
    s.world->RunUntil(
        [&] {
            body.Move(Vector3(0, 0, 0.5f), false, false);
            return false;
        },
        3);
    // The walk starts slowly here (about 0.1 m/s); past the edge by a hand's
    // breadth shows it goes on, whatever the compiler's rounding.
    EXPECT_GT(person->transform().position().z, kEdge + 0.1f) << "walked on";
    EXPECT_NEAR(person->transform().position().y, kKerb, 0.05f) << "up on the sidewalk";
}

}  // namespace
