#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "population/AIThirdPersonCharacter.h"
#include "population/AIThirdPersonCombat.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

AICharacterControl& ControlOf(GameObject* person) { return *person->GetComponent<AICharacterControl>(); }

TEST(AICharacterControlTest, WanderersWalkToWalkablePointsNearThePlayer) {
    PopulationScene s = MakePopulationScene();
    GameObject* person = s.Spawn("Pedestrian", {8, 0.05f, 12});
    Vector3 start = person->transform().position();
    float travelled = 0;
    Vector3 last = start;
    for (int i = 0; i < 40; ++i) {
        s.world->RunFor(0.25f);
        Vector3 now = person->transform().position();
        travelled += math::Distance(now, last);
        last = now;
    }
    NavMeshAgent& agent = *person->GetComponent<NavMeshAgent>();
    EXPECT_GT(travelled, 5) << "walked about for 10 s";
    EXPECT_LT(travelled, 30) << "at a walk, not a sprint";
    EXPECT_EQ(agent.areaMask, (1 << NavMesh::Walkable) | (1 << NavMesh::Crossing)) << "sidewalks and crossings";
    EXPECT_FLOAT_EQ(agent.speed, 0.5f);
    EXPECT_NEAR(person->transform().position().y, 0, 0.2f) << "on the ground";
    EXPECT_EQ(ControlOf(person).state, NPCState::Muck);
}

GameObject* SendAfterPlayer(PopulationScene& s, const char* templateName, const Vector3& at) {
    GameObject* person = s.Spawn(templateName, at);
    AICharacterControl& control = ControlOf(person);
    control.target = &s.player->transform();
    control.state = NPCState::Attack;
    return person;
}

float DistanceToPlayer(const PopulationScene& s, const GameObject* person) {
    return math::Distance(person->transform().position(), s.player->transform().position());
}

// An officer runs at the wanted player, stops within his 10 m reach, shoots
// once a second (each shot 1 point, the vest first) and gives up in the
// frame the stars are back to 0.
TEST(AICharacterControlTest, OfficerChasesShootsOnceASecondAndStopsWhenNoLongerWanted) {
    PopulationScene s = MakePopulationScene();
    s.gsm->wantedStars = 1;
    s.playerHealth().GetVest();
    s.HoldPlayerInPlace();
    GameObject* officer = SendAfterPlayer(s, "PoliceOfficer", {0, 0.05f, 4});
    ASSERT_TRUE(s.world->RunUntil([&] { return officer->GetComponent<AIThirdPersonCombat>()->canFight; }, 10));
    float reached = DistanceToPlayer(s, officer);
    EXPECT_LE(reached, 10.05f);
    EXPECT_GT(reached, 8) << "he stops at his reach, not at the player";
    float vestAtFirst = s.playerHealth().vestHealth;
    s.world->RunFor(4.05f);
    EXPECT_NEAR(vestAtFirst - s.playerHealth().vestHealth, 4, 1) << "one shot a second";
    EXPECT_FLOAT_EQ(s.playerHealth().health, 100) << "the vest took the shots";

    s.gsm->wantedStars = 0;
    s.world->RunFrames(1);
    EXPECT_EQ(ControlOf(officer).state, NPCState::Muck);
    EXPECT_TRUE(ControlOf(officer).didGaveUpChase);
    s.world->RunFrames(1);
    EXPECT_FALSE(officer->GetComponent<AIThirdPersonCombat>()->canFight) << "the wander step holds fire";
}

// The officer halts where his path to the mesh under the player ends. A
// player who then gets up on a container is a little farther in a straight line,
// and is still shot, rather than left with an officer who neither comes
// closer (his path says he is there) nor fires.
TEST(AICharacterControlTest, AnOfficerInReachStillShootsAPlayerWhoClimbsOntoAContainer) {
    PopulationScene s = MakePopulationScene();
    s.gsm->wantedStars = 1;
    s.HoldPlayerInPlace();
    GameObject* officer = SendAfterPlayer(s, "PoliceOfficer", {0, 0.05f, 14});
    auto& combat = *officer->GetComponent<AIThirdPersonCombat>();
    ASSERT_TRUE(s.world->RunUntil([&] { return combat.canFight; }, 15));
    s.world->RunFor(0.5f);
    ASSERT_GT(DistanceToPlayer(s, officer), 9.7f) << "halted at the edge of his reach";

    Vector3 at = s.player->transform().position();
    GameObject* container = s.world->CreateGameObject("Container");
    container->transform().SetPosition({at.x, 1.5f, at.z});
    container->AddComponent<BoxCollider>()->SetSize({1.2f, 3, 1.2f});
    s.player->transform().SetPosition({at.x, 3.05f, at.z});
    s.world->RunFor(0.5f);
    ASSERT_GT(DistanceToPlayer(s, officer), AICharacterControl::kShooterStop) << "farther than the stop, by the height";
    float health = s.playerHealth().health;
    s.world->RunFor(2.05f);
    EXPECT_TRUE(combat.canFight);
    EXPECT_LT(s.playerHealth().health, health) << "still shot";
}

// The player and cars stand in the crowd's avoidance like pedestrians:
// someone walking straight at one steps aside before reaching it, passes
// without touching and goes on.
TEST(AICharacterControlTest, APedestrianWalksRoundAStandingPlayerOrAParkedCar) {
    struct Case {
        const char* what;
        bool car;
        float halfLength, halfWidth;  // m, of what is in the way, along and across the walk
    };
    for (const Case& c : {Case{"the player", false, 0.3f, 0.3f}, Case{"a parked car", true, 2.25f, 0.925f}}) {
        SCOPED_TRACE(c.what);
        PopulationScene s = MakePopulationScene();
        s.HoldPlayerInPlace();
        Vector3 middle = s.player->transform().position();
        if (c.car) {
            middle = Vector3(10, 0.05f, 0);
            ASSERT_NE(s.world->InstantiateTemplate("Car_Sedan", middle, math::Identity()), nullptr);
        }
        GameObject* post = s.world->CreateGameObject("Post");
        post->transform().SetPosition(middle + Vector3(0, 0, 12));
        GameObject* walker = s.Spawn("Pedestrian", middle - Vector3(0, 0, 9));
        AICharacterControl& control = ControlOf(walker);
        control.isIdle = true;  // heads for his post and nothing else
        control.target = &post->transform();
        control.state = NPCState::Attack;
        // The gap between his centre and the footprint of what is in the way.
        float closest = 1e9f, asideBefore = 0;
        bool there = s.world->RunUntil([&] {
            Vector3 p = walker->transform().position();
            float across = std::fabs(p.x - middle.x), along = p.z - middle.z;
            float gap = std::hypot(std::max(0.0f, across - c.halfWidth), std::max(0.0f, std::fabs(along) - c.halfLength));
            closest = std::min(closest, gap);
            if (along < -c.halfLength - 0.5f) asideBefore = std::max(asideBefore, across);
            return math::Distance(p, post->transform().position()) < 1.5f;
        }, 30);
        EXPECT_TRUE(there) << "he got past";
        EXPECT_GT(asideBefore, 0.3f) << "already stepping aside half a metre before it";
        EXPECT_GT(closest, 0.3f) << "never touching it (his radius is 0.3 m)";
    }
}

// Farther than the give-up distance ends a chase; exactly at it does not.
TEST(AICharacterControlTest, ChaseEndsJustBeyondTheGiveUpDistance) {
    PopulationScene s = MakePopulationScene();
    s.gsm->wantedStars = 1;
    GameObject* officer = SendAfterPlayer(s, "PoliceOfficer", {0, 0.05f, 4});
    AICharacterControl& control = ControlOf(officer);
    s.HoldPlayerInPlace();
    ASSERT_TRUE(s.world->RunUntil([&] { return officer->GetComponent<AIThirdPersonCombat>()->canFight; }, 10));
    s.world->RunFor(0.5f);  // come to rest
    control.giveUpDistance = DistanceToPlayer(s, officer);
    s.world->RunFrames(1);
    EXPECT_EQ(control.state, NPCState::Attack) << "at exactly the distance";
    control.giveUpDistance = DistanceToPlayer(s, officer) - 0.01f;
    s.world->RunFrames(1);
    EXPECT_EQ(control.state, NPCState::Muck);
    EXPECT_TRUE(control.didGaveUpChase);
}

// Who keeps chasing a target that is not the player: a gang member goes on
// after a living person; a pedestrian stops; anyone whose target is dead or
// gone turns away (gang members and police flee).
TEST(AICharacterControlTest, ChasesEndByTheKindOfTarget) {
    struct Case {
        const char* name;
        const char* chaser;
        bool targetAlive;
        NPCState after;
    };
    for (const Case& c : {Case{"gang member after a person", "GangMember", true, NPCState::Attack},
                          Case{"pedestrian after a person", "Pedestrian", true, NPCState::Muck},
                          Case{"gang member, dead target", "GangMember", false, NPCState::Run},
                          Case{"officer, no player", "PoliceOfficer", true, NPCState::Run}}) {
        SCOPED_TRACE(c.name);
        PopulationScene s = MakePopulationScene();
        s.gsm->wantedStars = 1;
        GameObject* victim = s.Spawn("Pedestrian", {6, 0.05f, 6});
        if (!c.targetAlive) victim->GetComponent<AICharacterHealth>()->health = 0;
        GameObject* chaser = s.Spawn(c.chaser, {-6, 0.05f, 6});
        ControlOf(chaser).target = &victim->transform();
        ControlOf(chaser).state = NPCState::Attack;
        s.world->RunFor(0.5f);
        EXPECT_EQ(ControlOf(chaser).state, c.after);
    }
}

// Fleeing lasts 10 s of game time, then the person wanders again.
TEST(AICharacterControlTest, RunningAwayLastsTenSeconds) {
    PopulationScene s = MakePopulationScene();
    GameObject* person = s.Spawn("Pedestrian", {6, 0.05f, 6});
    s.world->RunFor(0.2f);
    ControlOf(person).state = NPCState::Run;
    s.world->RunFrames(1);
    float started = ControlOf(person).lastRunStartTime;
    EXPECT_FLOAT_EQ(person->GetComponent<NavMeshAgent>()->speed, 1) << "running";
    s.world->RunUntil([&] { return s.world->clock.time - started >= 9.9f; });
    EXPECT_EQ(ControlOf(person).state, NPCState::Run);
    s.world->RunFor(0.2f);
    EXPECT_EQ(ControlOf(person).state, NPCState::Muck);
}

// A vehicle faster than 10 m/s kills the person it hits; a slow one only pushes.
TEST(AICharacterControlTest, OnlyAFastVehicleRunsAPersonOver) {
    for (float speed : {6.0f, 14.0f}) {
        SCOPED_TRACE(speed);
        PopulationScene s = MakePopulationScene();
        GameObject* person = s.Spawn("Pedestrian", {0, 0.05f, 10});
        s.world->RunFor(0.1f);
        GameObject* car = s.world->CreateGameObject("Car");
        car->tag = "Vehicle";
        car->transform().SetPosition(person->transform().position() + Vector3(-6, 0.8f, 0));
        car->AddComponent<BoxCollider>()->SetSize({4, 1.4f, 1.8f});
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1200);
        body->SetUseGravity(false);
        body->SetVelocity({speed, 0, 0});
        auto& health = *person->GetComponent<AICharacterHealth>();
        s.world->RunFor(1.5f);
        bool fast = speed > AICharacterControl::kRunOverSpeed;
        EXPECT_EQ(health.isDead, fast);
        EXPECT_EQ(person->GetComponent<AICharacterControl>() == nullptr, fast) << "the run over leave the state machine for good";
    }
}

}  // namespace
