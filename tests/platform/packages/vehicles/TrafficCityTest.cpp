// Traffic in the shipped city: cars put on its lanes as the spawner puts them
// drive for minutes of game time on the road, none held up for long, and no
// car ever touches another (junctions, following, turns).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts contacts with other vehicles.
class CrashCounter : public Component {
public:
    int crashes = 0;
    void OnCollisionEnter(const Collision& c) override {
        Collider* other = c.collider.Get();
        if (other && other->transform().root().GetComponent<Vehicle>() && &other->transform().root() != &transform())
            ++crashes;
    }
};

struct Car {
    GameObject* object;
    TrafficDriver* driver;
    Vehicle* vehicle;
    CrashCounter* crashes;
    float slowFor = 0;
    float longestSlow = 0;
    int offRoad = 0;
    int unsticksSeen = 0;
    float settling = 0;  // s left before a car put back on its lane stands on its wheels again
};

TEST(TrafficCityTest, TwentyCarsDriveTheCityForFiveMinutesOnTheRoadWithoutTouchingAndNoneStandsForLong) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("City"), nullptr);
    world->RunFor(0.5f);
    LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    ASSERT_GT(graph->Count(), 100u);

    // Mid-chain nodes spread over the map, as the spawner picks them (right-hand lane of the chain's way).
    std::vector<Car> cars;
    const auto& nodes = graph->Nodes();
    for (size_t i = 0; i < nodes.size() && cars.size() < 20; i += nodes.size() / 37) {
        LaneNode* node = nodes[i];
        if (!node->nextNode || !node->previousNode) continue;
        Vector3 p = node->transform().position();
        bool clear = std::all_of(cars.begin(), cars.end(), [&](const Car& c) {
            return math::Distance(c.object->transform().position(), p) > 40;
        });
        if (!clear) continue;
        Vector3 ahead = node->nextNode->transform().position() - p;
        Quaternion facing = math::LookRotation(Vector3(ahead.x, 0, ahead.z));
        Vector3 right = facing * Vector3(1, 0, 0);
        float side = node->IsTwoWay() ? node->widthDistance : 0;
        GameObject* object = world->InstantiateTemplate(cars.size() % 3 == 0 ? "Car_Compact" : "Car_Sedan",
                                                        p + right * side + Vector3(0, 0.3f, 0), facing);
        ASSERT_NE(object, nullptr);
        auto* driver = object->GetComponent<TrafficDriver>();
        driver->travelSide = 2;
        driver->routeStatus = "PreviousPoint";
        driver->currentNode = node;
        driver->nextNode = node->nextNode.Get();
        cars.push_back({object, driver, object->GetComponent<Vehicle>(), object->AddComponent<CrashCounter>()});
    }
    ASSERT_EQ(cars.size(), 20u);

    const float step = 1.0f / 60.0f;
    const int frames = static_cast<int>(300 / step);
    Vector3 start = cars[0].object->transform().position();
    float travelled = 0;
    for (int f = 0; f < frames; ++f) {
        world->Step();
        if (f % 30 != 0 || f < 120) continue;  // twice a second, once they stand on their wheels
        for (Car& c : cars) {
            bool slow = std::fabs(c.vehicle->SpeedKmh()) < 4;
            c.slowFor = slow ? c.slowFor + 0.5f : 0;
            c.longestSlow = std::max(c.longestSlow, c.slowFor);
            // The carriageway is the city's lowest surface (y = 0); kerbs, sidewalks and medians stand above it.
            Vector3 at = c.object->transform().position();
            bool onRoad = at.y < 0.1f && at.y > -0.4f;
            if (c.driver->unsticks != c.unsticksSeen) {
                c.unsticksSeen = c.driver->unsticks;
                c.settling = 1.5f;  // it is put down 0.3 m above its lane
            }
            if (c.settling > 0) {
                c.settling -= 0.5f;
                onRoad = true;
            }
            if (!onRoad) { ++c.offRoad; }
        }
        travelled = std::max(travelled, math::Distance(start, cars[0].object->transform().position()));
    }
    int unsticks = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        const Car& c = cars[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.offRoad, 0) << "left the road";
        EXPECT_LE(c.longestSlow, 20.0f) << "stuck";
        EXPECT_GT(c.object->transform().up().y, 0.9f) << "on its wheels";
        unsticks += c.driver->unsticks;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cars[i].crashes->crashes, 0) << "touched another car";
    }
    EXPECT_EQ(unsticks, 0) << "no jam lasted long enough for the unstick rule";
    EXPECT_GT(travelled, 200.0f) << "cars get somewhere";
}

}  // namespace

namespace {

// The environment scene loads over the city in play: nothing of it may stand
// on a carriageway, where traffic would drive into it.
TEST(TrafficCityTest, NothingOfTheEnvironmentSceneStandsOnALane) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("City"), nullptr);
    Scene* env = world->Scenes().LoadSceneNow("Bus Sim Env", LoadSceneMode::Additive);
    ASSERT_NE(env, nullptr);
    world->RunFor(0.1f);
    LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    int colliders = 0;
    for (GameObject* root : env->RootObjects())
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            ++colliders;
            Bounds b = c->bounds();
            // Clear of the carriageway's edge (half a lane past the outer lanes) by a metre.
            for (LaneNode* node : graph->Within(Vector3(b.center.x, 0, b.center.z), math::Length(Vector3(b.extents.x, 0, b.extents.z)) + 6)) {
                Vector3 p = node->transform().position();
                Vector3 nearest = b.ClosestPoint(Vector3(p.x, b.center.y, p.z));
                float reach = (node->IsTwoWay() ? node->widthDistance : node->widthDistance * 0.5f) + 1.75f;
                EXPECT_GT(math::Length(Vector3(nearest.x - p.x, 0, nearest.z - p.z)), reach + 1)
                    << c->gameObject().Path() << " stands on " << node->transform().parent()->gameObject().name;
            }
        }
    EXPECT_GT(colliders, 0);
}

}  // namespace

namespace {

// With the off-road area not loaded, the outskirt road's outer end is a dead
// end: a car that comes to it where the camera sees it turns round on the
// carriageway (two lanes, no kerbs to keep it there) and drives back.
TEST(TrafficCityTest, AtTheOutskirtRoadsEndInViewACarTurnsRoundOnTheRoadAndDrivesBack) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("City"), nullptr);
    world->RunFor(0.5f);
    LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    // The eastbound lane's last nodes, 40 m short of the end at x = 500.
    LaneNode* end = graph->Nearest(Vector3(500, 0, -212), 6);
    ASSERT_NE(end, nullptr);
    const bool east = !end->nextNode;  // the chain runs east towards the end
    LaneNode* from = end;
    for (int i = 0; i < 7 && from; ++i) from = east ? from->previousNode.Get() : from->nextNode.Get();
    ASSERT_NE(from, nullptr);
    Vector3 p = from->transform().position();
    Quaternion facing = math::LookRotation(Vector3(1, 0, 0));
    GameObject* object = world->InstantiateTemplate("Car_Sedan", p + Vector3(0, 0.3f, -from->widthDistance), facing);
    ASSERT_NE(object, nullptr);
    auto* driver = object->GetComponent<TrafficDriver>();
    driver->travelSide = east ? 2 : 3;
    driver->currentNode = from;
    driver->nextNode = east ? from->nextNode.Get() : from->previousNode.Get();
    GameObject* eye = world->CreateGameObject("Eye");
    eye->transform().SetPosition({470, 12, -235});
    eye->transform().SetRotation(math::LookRotation(Vector3(30, -12, 23)));
    eye->AddComponent<Camera>()->isMain = true;

    auto* v = object->GetComponent<Vehicle>();
    float furthest = 0, lowest = 10, widest = 0, backAt = -1;
    int legs = 0;
    for (int f = 0; f < 60 * 60 && backAt < 0; ++f) {
        world->Step();
        Transform& t = object->transform();
        Vector3 at = t.position();
        legs = std::max(legs, driver->turnLegs);
        lowest = std::min(lowest, at.y);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                Vector3 corner = at + t.right() * (sx * 0.925f) + t.forward() * (sz * 2.25f);
                furthest = std::max(furthest, corner.x);
                widest = std::max(widest, std::fabs(corner.z + 212));
            }
        if (legs > 0 && t.forward().x < -0.95f && at.z > -212 && v->SpeedKmh() > 10) backAt = f / 60.0f;
    }
    EXPECT_GE(backAt, 0) << "turned round and drove off on the lane back";
    EXPECT_GE(legs, 2) << "by driving";
    EXPECT_LT(furthest, 500.5f) << "m east: no further than the road goes";
    EXPECT_LT(widest, 3.5f + 0.6f) << "m off the centre line: on the carriageway, overhanging it by 0.5 m at most";
    EXPECT_GT(lowest, -0.2f) << "on the ground";
    EXPECT_EQ(driver->unsticks, 0);
}

}  // namespace
