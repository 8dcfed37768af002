#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/ThirdPersonCharacter.h"
#include "population/PopulationTestScene.h"
#include "population/RunToPoint.h"

namespace {

using namespace poptest;

// A scripted extra with the player's body, sent to a point over the nav mesh.
GameObject* MakeRunner(World& w, const Vector3& at, Transform* destination) {
    GameObject* runner = w.CreateGameObject("Runner");
    runner->SetActive(false);
    runner->transform().SetPosition(at);
    runner->AddComponent<Rigidbody>();
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter(Vector3(0, 0.9f, 0));
    runner->AddComponent<Animator>()->controller = "Player";
    // The coarse test mesh lies up to 0.2 m over the ground, and the agent holds the body on it.
    runner->AddComponent<ThirdPersonCharacter>()->m_GroundCheckDistance = 0.5f;
    runner->AddComponent<NavMeshAgent>();
    runner->AddComponent<RunToPoint>()->destination = destination;
    runner->SetActive(true);
    return runner;
}

// It runs 20 m to its point, stops within the agent's 0.9 m and stands there.
TEST(RunToPointTest, TheCharacterReachesItsPointAndStopsThere) {
    PopulationScene s = MakePopulationScene();
    World& w = *s.world;
    GameObject* point = w.CreateGameObject("Point");
    point->transform().SetPosition({12, 0, 20});
    GameObject* runner = MakeRunner(w, {-8, 0.05f, 20}, &point->transform());
    auto* run = runner->GetComponent<RunToPoint>();
    auto distance = [&] {
        Vector3 d = runner->transform().position() - point->transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    ASSERT_GT(distance(), 19);
    EXPECT_TRUE(w.RunUntil([&] { return distance() < 1.2f; }, 30)) << "got there, at " << distance() << " m";
    NavMeshAgent* agent = run->agent.Get();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.9f);
    EXPECT_FLOAT_EQ(agent->speed, 1);
    w.RunFor(2);
    Vector3 settled = runner->transform().position();
    w.RunFor(2);
    EXPECT_LT(math::Distance(settled, runner->transform().position()), 0.1f) << "and stays";
    EXPECT_LT(distance(), 1.2f);
    EXPECT_NEAR(runner->GetComponent<Animator>()->GetFloat("Forward"), 0, 0.01f) << "standing, not walking on the spot";
}

}  // namespace
