#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "population/BlastVehicle.h"
#include "population/DestroyWhenFar.h"
#include "population/PoliceCar.h"
#include "population/TrafficPlacement.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

LaneNode* AddNode(World& w, const Vector3& at, const char* mode = LaneNode::TwoWay) {
    GameObject* o = w.CreateGameObject("Node");
    o->SetLayer(LaneNode::Layer);
    o->transform().SetPosition(at);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetTrigger(true);
    auto* node = o->AddComponent<LaneNode>();
    node->mode = mode;
    return node;
}

// A node at `distance` from the spawner, `degrees` around it on the ground.
Vector3 Around(const Vector3& centre, float distance, float degrees) {
    float r = degrees * math::Deg2Rad;
    return Vector3(centre.x + distance * std::sin(r), centre.y, centre.z + distance * std::cos(r));
}

std::vector<GameObject*> CarsNear(World& w, const Vector3& at, float radius) {
    std::vector<GameObject*> out;
    for (GameObject* o : w.FindGameObjectsWithTag("Vehicle"))
        if (math::Distance(o->transform().position(), at) < radius) out.push_back(o);
    return out;
}

PopulationScene TrafficScene() {
    PopulationScene s = MakePopulationScene({.halfSize = 90, .withSpawner = true});
    s.spawner->createHumans = false;
    s.spawner->nodeMask = LayerMask::GetMask({"LaneNode"});
    s.registry->vehiclesTemplates = {"Car_Sedan"};
    return s;
}

// Nodes farther than 50 m and up to 70 m from the view get a car; one at
// exactly 50 m or beyond 70 m does not.
TEST(CreateAITest, TrafficComesOnNodesInTheRingOnly) {
    PopulationScene s = TrafficScene();
    World& w = *s.world;
    Vector3 view = s.spawner->transform().position();
    struct Case {
        float distance;
        float degrees;
        bool car;
    };
    std::vector<Case> cases = {{50, 0, false}, {50.5f, 60, true}, {70, 120, true}, {70.5f, 180, false}};
    std::vector<LaneNode*> nodes;
    for (const Case& c : cases) nodes.push_back(AddNode(w, Around(view, c.distance, c.degrees)));
    w.RunFor(1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_EQ(CarsNear(w, nodes[i]->transform().position(), 5).size(), cases[i].car ? 1u : 0u);
    }
    EXPECT_EQ(s.registry->currentVehicles, 2);
    for (GameObject* car : w.FindGameObjectsWithTag("Vehicle")) {
        auto* driver = car->GetComponent<TrafficDriver>();
        ASSERT_NE(driver, nullptr);
        EXPECT_NE(driver->currentNode.Get(), nullptr) << "the car was given its first route";
    }
}

// A vehicle within offsetDistance keeps a node free of new cars, and so does
// a car placed on a close node earlier in the same pass.
TEST(CreateAITest, NodesNearAVehicleGetNoCar) {
    PopulationScene s = TrafficScene();
    World& w = *s.world;
    Vector3 view = s.spawner->transform().position();
    LaneNode* blocked = AddNode(w, Around(view, 60, 0));
    GameObject* parked = w.CreateGameObject("Parked");
    parked->tag = "Vehicle";
    parked->transform().SetPosition(blocked->transform().position() + Vector3(20, 1, 0));
    parked->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
    LaneNode* first = AddNode(w, Around(view, 60, 90));
    LaneNode* close = AddNode(w, Around(view, 60, 100));  // about 10 m from `first`
    w.RunFor(1);
    EXPECT_EQ(CarsNear(w, blocked->transform().position(), 5).size(), 0u);
    Vector3 between = (first->transform().position() + close->transform().position()) * 0.5f;
    EXPECT_EQ(CarsNear(w, between, 12).size(), 1u) << "one car for two close nodes";
    EXPECT_EQ(s.registry->currentVehicles, 1);
}

TEST(CreateAITest, TrafficStaysWithinItsBudget) {
    PopulationScene s = TrafficScene();
    s.registry->maxVehicles = 3;
    Vector3 view = s.spawner->transform().position();
    for (int i = 0; i < 8; ++i) AddNode(*s.world, Around(view, 60, i * 45.0f));
    s.world->RunFor(2);
    EXPECT_EQ(s.registry->currentVehicles, 3);
    EXPECT_EQ(s.world->FindGameObjectsWithTag("Vehicle").size(), 3u);
}

// Two-way nodes put the car in the right-hand lane of whichever way it faces;
// one-way nodes send it towards the next node within half a lane of the line.
TEST(CreateAITest, TrafficStartsInTheLaneOfItsDirection) {
    PopulationScene s = MakePopulationScene();
    World& w = *s.world;
    LaneNode* back = AddNode(w, {-10, 0.02f, 30});
    LaneNode* node = AddNode(w, {0, 0.02f, 30});
    LaneNode* ahead = AddNode(w, {10, 0.02f, 30});
    node->previousNode = back;
    node->nextNode = ahead;
    node->widthDistance = 2;
    bool seen[3] = {};
    for (int i = 0; i < 40; ++i) {
        TrafficPlacement p = TrafficPlacement::For(*node, w.random);
        ASSERT_TRUE(p.randomWay == 1 || p.randomWay == 2);
        seen[p.randomWay] = true;
        Vector3 forward = p.rotation * math::Forward;
        bool towardsNext = p.randomWay == 2;
        EXPECT_NEAR(forward.x, towardsNext ? 1 : -1, 1e-4f);
        EXPECT_EQ(p.next.Get(), towardsNext ? ahead : back);
        EXPECT_EQ(p.direction, towardsNext ? LaneDirection::Next : LaneDirection::Previous);
        EXPECT_FLOAT_EQ(p.sideways, 2);
        GameObject* car = w.CreateGameObject("Car");
        car->transform().SetPosition(node->transform().position());
        p.ApplyTo(*car);
        // Right of travel: heading +x the lane is at -z, heading -x at +z.
        EXPECT_NEAR(car->transform().position().z, towardsNext ? 28 : 32, 1e-3f);
        w.Destroy(car);
    }
    EXPECT_TRUE(seen[1] && seen[2]) << "both sides are drawn";

    node->mode = LaneNode::OneWay;
    bool halves[2] = {};
    for (int i = 0; i < 20; ++i) {
        TrafficPlacement p = TrafficPlacement::For(*node, w.random);
        EXPECT_EQ(p.randomWay, 0);
        EXPECT_EQ(p.next.Get(), ahead);
        EXPECT_NEAR((p.rotation * math::Forward).x, 1, 1e-4f);
        EXPECT_FLOAT_EQ(std::abs(p.sideways), 1.0f) << "in the middle of a lane";
        halves[p.sideways > 0] = true;
    }
    EXPECT_TRUE(halves[0] && halves[1]) << "both lanes are drawn";
}

// The city fills to the pedestrian budget around the view, never within
// 20 m of another person; the dead keep their place; the far are counted off.
TEST(CreateAITest, PedestriansFillTheBudgetAndOnlyTheFarAreCountedOff) {
    PopulationScene s = MakePopulationScene({.halfSize = 80, .withSpawner = true});
    World& w = *s.world;
    s.registry->humansTemplates = {"Pedestrian", "PedestrianWoman"};
    s.spawner->createPolice = false;  // the killing below would bring an officer
    w.RunFor(20);
    auto people = w.FindGameObjectsWithTag("Enemy");
    EXPECT_EQ(s.registry->currentHumans, 8);
    EXPECT_EQ(people.size(), 8u);
    Vector3 view = s.spawner->transform().position();
    for (GameObject* p : people) EXPECT_LE(math::Distance(p->transform().position(), view), 80) << "near the view";

    people[0]->GetComponent<AICharacterHealth>()->TakeDamage(500, 0);
    w.RunFor(5);
    EXPECT_EQ(s.registry->currentHumans, 8) << "a dead person's place stays taken";
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 7u) << "and no one new comes";

    Ref<GameObject> far(people[1]);
    people[1]->transform().SetPosition(s.player->transform().position() + Vector3(0, 0, 151));
    w.RunFrames(2);
    EXPECT_FALSE(far);
    EXPECT_EQ(s.registry->currentHumans, 7);
}

// While wanted, one police car comes within 50 m of the player, on the road;
// none while the spawner may not send police.
TEST(CreateAITest, PoliceCarComesWhileWantedAndAllowed) {
    PopulationScene s = MakePopulationScene({.halfSize = 80, .withSpawner = true});
    World& w = *s.world;
    s.spawner->createHumans = false;
    s.spawner->createPolice = false;
    s.gsm->wantedStars = 1;
    w.RunFor(1);
    EXPECT_TRUE(s.spawner->policeCars.empty()) << "not allowed";
    s.spawner->CanCreatePolice(true);
    w.RunFrames(2);
    ASSERT_EQ(s.spawner->policeCars.size(), 1u);
    GameObject* car = s.spawner->policeCars[0].Get();
    ASSERT_NE(car, nullptr);
    Vector3 at = car->transform().position();
    EXPECT_LE(math::Distance(at, s.player->transform().position()), 50.5f);
    EXPECT_LE(std::abs(at.z), 3.5f) << "on the road strip, not the pavement beside it";
    EXPECT_EQ(car->GetComponent<PoliceCar>()->ChaseTarget(), &s.player->transform());
    w.RunFor(2);
    EXPECT_EQ(s.spawner->policeCars.size(), 1u) << "one car at a time";
}

// The car pulls up near the player, opens its door and lets one officer
// out, then stands stripped of its driving; the officer goes for the player.
TEST(CreateAITest, PoliceCarPullsUpAndLetsItsOfficerOut) {
    PopulationScene s = MakePopulationScene({.halfSize = 80, .withSpawner = true});
    World& w = *s.world;
    s.spawner->createHumans = false;
    s.gsm->wantedStars = 1;
    w.RunFrames(2);
    ASSERT_EQ(s.spawner->policeCars.size(), 1u);
    GameObject* car = s.spawner->policeCars[0].Get();
    ASSERT_NE(car, nullptr);
    auto& police = *car->GetComponent<PoliceCar>();
    ASSERT_TRUE(w.RunUntil([&] { return police.policeSpawned; }, 30)) << "the car arrives";
    EXPECT_TRUE(police.reached);
    ASSERT_EQ(s.spawner->policeOfficers.size(), 1u);
    GameObject* officer = s.spawner->policeOfficers[0].Get();
    ASSERT_NE(officer, nullptr);
    EXPECT_LT(math::Distance(officer->transform().position(), car->transform().position()), 4) << "at the door";
    auto& control = *officer->GetComponent<AICharacterControl>();
    EXPECT_EQ(control.target.Get(), &s.player->transform());
    EXPECT_EQ(control.policeCar.Get(), car);
    EXPECT_FALSE(police.driver->activeSelf()) << "the seated officer is the one who got out";
    w.RunFrames(1);
    EXPECT_EQ(car->GetComponent<AICarController>(), nullptr) << "the car is left standing";
    EXPECT_EQ(car->GetComponent<Vehicle>(), nullptr);
    EXPECT_EQ(s.spawner->policeCars.size(), 1u) << "still the one car of the slot";
}

}  // namespace

namespace {

using namespace poptest;

// Hits within 0.5 s of the last are ignored; at 40 the car smokes, at 0 it
// blows up and stays at 0.
TEST(PoliceCarTest, HitsAreGuardedForHalfASecondThenSmokeAndBlast) {
    PopulationScene s = MakePopulationScene();
    GameObject* car = s.world->InstantiateTemplate("PoliceCar", Vector3(0, 0.3f, 0), math::Identity());
    ASSERT_NE(car, nullptr);
    s.world->RunFor(0.3f);
    auto& police = *car->GetComponent<PoliceCar>();
    auto* blast = car->GetComponentInChildren<BlastVehicle>();
    ASSERT_NE(blast, nullptr);
    police.TakeDamage(30);
    s.world->RunFor(0.3f);
    police.TakeDamage(30);
    EXPECT_FLOAT_EQ(police.health, 70) << "inside the guard";
    s.world->RunFor(0.3f);
    police.TakeDamage(30);
    EXPECT_FLOAT_EQ(police.health, 40);
    ASSERT_NE(blast->smokeParticle.Get(), nullptr);
    EXPECT_TRUE(blast->smokeParticle->gameObject().activeInHierarchy()) << "smoking at 40";
    EXPECT_FALSE(blast->blasted);
    s.world->RunFor(0.6f);
    police.TakeDamage(60);
    EXPECT_FLOAT_EQ(police.health, 0);
    EXPECT_TRUE(blast->blasted);
    s.world->RunFor(0.6f);
    police.TakeDamage(10);
    EXPECT_FLOAT_EQ(police.health, 0) << "a wreck takes no more";
}

}  // namespace

namespace {

using namespace poptest;

// With the player at the wheel the car chases his car over any area for 20 s,
// then follows him like on foot. His car keeps driving away along the road
// and the police car keeps after it, rather than standing where it was first
// within reach.
TEST(PoliceCarTest, ADrivingPlayerIsChasedForTwentySecondsThenFollowed) {
    PopulationScene s = MakePopulationScene({.halfSize = 80});
    VehicleControls::drivingFlag = true;
    GameObject* getaway = s.world->CreateGameObject("Getaway");
    getaway->tag = "PlayerVehicle";
    getaway->transform().SetPosition(Vector3(-10, 0.05f, 0));
    GameObject* car = s.world->InstantiateTemplate("PoliceCar", Vector3(30, 0.3f, 0), math::AngleAxis(-90, math::Up));
    ASSERT_NE(car, nullptr);
    auto& ai = *car->GetComponent<AICarController>();
    EXPECT_EQ(ai.navigationMode, AINavigationMode::ChaseTarget);
    EXPECT_EQ(ai.targetTag, "PlayerVehicle");
    EXPECT_EQ(ai.areaMask, NavMesh::AllAreas);
    constexpr float kGetawaySpeed = 2.5f;  // m/s along the road
    float closest = 1e9f;
    auto drive = [&](float seconds) {
        s.world->RunUntil(
            [&] {
                getaway->transform().SetPosition(getaway->transform().position() +
                                                 Vector3(-kGetawaySpeed * s.world->clock.deltaTime, 0, 0));
                closest = std::min(closest, math::Distance(car->transform().position(), getaway->transform().position()));
                return false;
            },
            seconds);
    };
    drive(19.5f);
    EXPECT_EQ(ai.navigationMode, AINavigationMode::ChaseTarget);
    EXPECT_LT(closest, 31) << "came within its stop distance";
    EXPECT_LT(car->transform().position().x, -20) << "and kept after him";
    EXPECT_LT(math::Distance(car->transform().position(), getaway->transform().position()), 40);
    drive(1);
    EXPECT_EQ(ai.navigationMode, AINavigationMode::FollowTarget);
    VehicleControls::drivingFlag = false;
}

}  // namespace
