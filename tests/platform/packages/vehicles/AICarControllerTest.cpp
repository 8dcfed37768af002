// The AI car controller on a small junction laid out like the city's: two
// 7 m roads meeting at the origin in a square of road, a zebra crossing at
// each road's end, raised 4.5 m sidewalks with kerbs and a building on each
// corner block. The car keeps to the "Road" and "Crossing" areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "support/FlatGround.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kRoadHalfWidth = 3.5f;
constexpr float kBlockStart = 8;  // m from a road's centre line to the buildings
constexpr float kCrossingEnd = kRoadHalfWidth + 3.5f;  // m from the junction's centre to a road's end
constexpr float kKerbHeight = 0.15f;

// Counts the car's touches of anything but the road beneath it: a kerb, a building.
class KerbContacts : public Component {
public:
    int touches = 0;
    void OnCollisionEnter(const Collision& c) override {
        if (const Collider* other = c.collider.Get(); other && other->gameObject().name != "Ground") ++touches;
    }
};

class AICarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.reset();  // one world at a time
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        testing_support::AddFlatGround(*world, 160);
        auto slab = [&](const char* name, const Vector3& centre, const Vector3& size, int area) {
            GameObject* object = world->CreateGameObject(name);
            object->transform().SetPosition(centre);
            auto* box = object->AddComponent<NavMeshSourceBox>();
            box->size = size;
            box->area = area;
            return object;
        };
        // Each road runs from its crossing out to the edge; the junction's square is road too.
        constexpr float kArm = 80 - kCrossingEnd, kCrossing = kCrossingEnd - kRoadHalfWidth;
        for (float side : {-1.0f, 1.0f})
            for (bool alongX : {true, false}) {
                auto at = [&](float along) { return alongX ? Vector3(side * along, -0.05f, 0) : Vector3(0, -0.05f, side * along); };
                auto size = [&](float length) {
                    return alongX ? Vector3(length, 0.1f, 2 * kRoadHalfWidth) : Vector3(2 * kRoadHalfWidth, 0.1f, length);
                };
                slab("Road", at(kCrossingEnd + kArm * 0.5f), size(kArm), NavMesh::Road);
                slab("Crossing", at(kRoadHalfWidth + kCrossing * 0.5f), size(kCrossing), NavMesh::Crossing);
            }
        slab("Junction", Vector3(0, -0.05f, 0), Vector3(2 * kRoadHalfWidth, 0.1f, 2 * kRoadHalfWidth), NavMesh::Road);
        // The raised sidewalk of each corner block, its kerb at the road's edge.
        constexpr float kSidewalkEnd = 80;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                float centre = (kRoadHalfWidth + kSidewalkEnd) * 0.5f, size = kSidewalkEnd - kRoadHalfWidth;
                GameObject* sidewalk = slab("Sidewalk", Vector3(sx * centre, kKerbHeight * 0.5f, sz * centre),
                                            Vector3(size, kKerbHeight, size), NavMesh::Walkable);
                sidewalk->AddComponent<BoxCollider>()->SetSize(Vector3(size, kKerbHeight, size));
            }
        constexpr float kBlock = 60, kHeight = 10;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                GameObject* building = world->CreateGameObject("Building");
                float centre = kBlockStart + kBlock * 0.5f;
                building->transform().SetPosition(Vector3(sx * centre, kHeight * 0.5f, sz * centre));
                building->AddComponent<BoxCollider>()->SetSize(Vector3(kBlock, kHeight, kBlock));
                auto* walls = building->AddComponent<NavMeshSourceBox>();
                walls->size = Vector3(kBlock, kHeight, kBlock);
                walls->area = NavMesh::NotWalkable;
            }
        GameObject* surfaceObject = world->CreateGameObject("NavSurface");
        surfaceObject->SetActive(false);
        auto* surface = surfaceObject->AddComponent<NavMeshSurface>();
        surface->bakeOnStart = false;
        surface->cellSize = 0.4f;
        surfaceObject->SetActive(true);
        ASSERT_TRUE(surface->BuildNavMesh());
    }

    // The police car's body with the AI at the wheel, kept to the roads.
    AICarController& PlaceCar(const Vector3& at, const Quaternion& facing, Transform& goal, int stopDistance) {
        GameObject* car = world->InstantiateTemplate("Car_Police", at, facing);
        EXPECT_NE(car, nullptr);
        if (auto* c = car->GetComponent<VehicleController>()) c->SetEnabled(false);
        auto* ai = car->AddComponent<AICarController>();
        ai->areaMask = (1 << NavMesh::Road) | (1 << NavMesh::Crossing);
        ai->stopFollowingDistance = stopDistance;
        ai->Drive(&goal);
        return *ai;
    }
    Transform& PlaceTarget(const Vector3& at) {
        GameObject* target = world->CreateGameObject("Target");
        target->transform().SetPosition(at);
        return target->transform();
    }
    static bool OnRoad(const Vector3& p) {
        constexpr float kSlack = 1;  // half a car's width over the edge
        return std::fabs(p.x) <= kRoadHalfWidth + kSlack || std::fabs(p.z) <= kRoadHalfWidth + kSlack;
    }

    std::unique_ptr<World> world;
};

// A target on the sidewalk round the corner, farther from the road than a
// route's end may lie: the car drives by road through the junction, turns
// without touching a kerb and pulls up at the road point nearest the target,
// rather than heading straight for it into the corner building and backing
// and filling there.
TEST_F(AICarControllerTest, ATargetBesideTheRoadRoundTheCornerIsReachedByTheRoadAndTheCarPullsUpThere) {
    const Vector3 beside(25, 0, kRoadHalfWidth + 3);  // the sidewalk along the east road, 3 m off it
    const Vector3 nearestRoad(25, 0, kRoadHalfWidth);
    struct Case {
        const char* name;
        Vector3 start;
        float heading;  // degrees about up from +z
        int stopDistance;
    };
    const Case cases[] = {
        {"coming up to the crossing", Vector3(0, 0.3f, -20), 0, 5},
        {"from the crossing's edge", Vector3(0, 0.3f, -kRoadHalfWidth), 0, 5},
        {"from the crossing, facing the east road", Vector3(0, 0.3f, 0), 90, 5},
        {"from far down the south road, the default stop distance", Vector3(0, 0.3f, -60), 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Transform& goal = PlaceTarget(beside);
        AICarController& ai = PlaceCar(c.start, math::AngleAxis(c.heading, math::Up), goal, c.stopDistance);
        Vehicle& car = *ai.vehicle.Get();
        auto* contacts = car.gameObject().AddComponent<KerbContacts>();
        bool pulledUp =
            world->RunUntil([&] { return ai.IsWithinStopDistance() && std::fabs(car.SpeedKmh()) < 1; }, 25);
        Vector3 at = car.transform().position();
        EXPECT_TRUE(pulledUp) << "stuck at " << at.x << ", " << at.z;
        EXPECT_EQ(contacts->touches, 0) << "touched a kerb or a building";
        EXPECT_TRUE(OnRoad(at)) << "pulled up on the road";
        EXPECT_EQ(ai.path.status, NavMeshPathStatus::PathComplete) << "a route to the road by the target";
        // The rest is the sidewalk and the room the car keeps from the kerb.
        EXPECT_GT(ai.offRouteDistance, 3 - 0.5f);
        EXPECT_LT(ai.offRouteDistance, 3 + kRoadHalfWidth);
        if (c.stopDistance < 10)
            EXPECT_LT(math::Distance(at * Vector3(1, 0, 1), nearestRoad), 6) << "pulled up by the target";
        else
            EXPECT_LT(ai.remainingDistance + ai.offRouteDistance, 30.5f) << "within its stop distance";
        world->RunFor(2);
        EXPECT_LT(math::Distance(car.transform().position(), at), 0.5f) << "and stays there";
    }
}

// A target that walks on along the sidewalk takes the car on after it.
TEST_F(AICarControllerTest, AStoppedCarFollowsATargetThatMovesOn) {
    Transform& goal = PlaceTarget(Vector3(25, 0, kRoadHalfWidth + 3));
    AICarController& ai = PlaceCar(Vector3(0, 0.3f, 0), math::AngleAxis(90, math::Up), goal, 8);
    ASSERT_TRUE(world->RunUntil([&] { return ai.IsWithinStopDistance() && std::fabs(ai.vehicle->SpeedKmh()) < 1; }, 20));
    goal.SetPosition(Vector3(60, 0, kRoadHalfWidth + 3));
    EXPECT_TRUE(world->RunUntil(
        [&] {
            return ai.IsWithinStopDistance() && std::fabs(ai.vehicle->SpeedKmh()) < 1 &&
                   ai.vehicle->transform().position().x > 45;
        },
        20));
}

}  // namespace
