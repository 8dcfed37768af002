// Traffic drivers on small hand-made lane graphs: junction claims, a busy
// crossing, the ends of lanes that lead nowhere and turning round at a dead
// end between kerbs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/TrafficSpace.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "support/FlatGround.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Contacts : public Component {
public:
    int count = 0;
    void OnCollisionEnter(const Collision& c) override {
        Collider* other = c.collider.Get();
        if (other && other->transform().root().GetComponent<Vehicle>() && &other->transform().root() != &transform())
            ++count;
    }
};

// Touches of anything but the ground and the car's own parts.
class Bumps : public Component {
public:
    int count = 0;
    void OnCollisionEnter(const Collision& c) override {
        Collider* other = c.collider.Get();
        if (other && other->gameObject().name != "Ground" && &other->transform().root() != &transform()) ++count;
    }
};

class TrafficDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.reset();  // one world at a time
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        testing_support::AddFlatGround(*world, 400);
    }

    // A chain of nodes every 6 m from `from` to `to`.
    std::vector<LaneNode*> Chain(Vector3 from, Vector3 to, const char* mode, float width = 1.75f) {
        std::vector<LaneNode*> chain;
        int n = static_cast<int>(std::lround(math::Distance(from, to) / 6));
        for (int i = 0; i <= n; ++i) {
            GameObject* o = world->CreateGameObject("Node");
            o->transform().SetPosition(math::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)) + Vector3(0, 0.02f, 0));
            o->SetLayer(LaneNode::Layer);
            o->AddComponent<SphereCollider>()->SetTrigger(true);
            LaneNode* node = o->AddComponent<LaneNode>();
            node->mode = mode;
            node->widthDistance = width;
            if (!chain.empty()) {
                node->previousNode = chain.back();
                chain.back()->nextNode = node;
            }
            chain.push_back(node);
        }
        return chain;
    }

    TrafficDriver* Car(LaneNode* at, float sideways = 0) {
        Vector3 p = at->transform().position();
        Vector3 ahead = at->nextNode->transform().position() - p;
        Quaternion facing = math::LookRotation(Vector3(ahead.x, 0, ahead.z));
        GameObject* car = world->InstantiateTemplate("Car_Sedan", p + facing * Vector3(sideways, 0.3f, 0), facing);
        EXPECT_NE(car, nullptr);
        auto* driver = car->GetComponent<TrafficDriver>();
        driver->travelSide = 2;
        driver->currentNode = at;
        driver->nextNode = at->nextNode.Get();
        car->AddComponent<Contacts>();
        return driver;
    }

    // Kerbs `halfRoad` m either side of the line x = 0 from z = -10 to `endZ`,
    // a kerb across the end there and a wall behind it, or, at `worldsEdge`,
    // nothing: the ground ends there. A camera looks at it.
    void DeadEndStreet(float halfRoad, float endZ, bool worldsEdge) {
        auto box = [&](const char* name, Vector3 centre, Vector3 size) {
            GameObject* o = world->CreateGameObject(name);
            o->transform().SetPosition(centre);
            o->AddComponent<BoxCollider>()->SetSize(size);
        };
        const float kerb = 0.15f, length = endZ + 10;
        box("Kerb W", {-halfRoad - 1, kerb / 2, endZ - length / 2}, {2, kerb, length});
        box("Kerb E", {halfRoad + 1, kerb / 2, endZ - length / 2}, {2, kerb, length});
        if (worldsEdge) {
            world->Find("Ground")->transform().SetPosition({0, -0.5f, endZ - 200});
        } else {
            box("Kerb End", {0, kerb / 2, endZ + 1}, {2 * halfRoad + 4, kerb, 2});
            box("Wall", {0, 2, endZ + 4}, {2 * halfRoad + 4, 4, 1});
        }
        GameObject* eye = world->CreateGameObject("Eye");
        eye->transform().SetPosition({0, 15, endZ - 30});
        eye->transform().SetRotation(math::LookRotation(Vector3(0, -15, 30)));
        eye->AddComponent<Camera>()->isMain = true;
    }

    std::unique_ptr<World> world;
};

TEST(TrafficSpaceTest, PathsAcrossAJunctionAreClaimedFirstComeFirstServed) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    GameObject* a = world->CreateGameObject("A");
    GameObject* b = world->CreateGameObject("B");
    auto* first = a->AddComponent<TrafficDriver>();
    auto* second = b->AddComponent<TrafficDriver>();
    // Paths of cars 1.75 m right of the centre lines of two crossing two-way streets.
    const Vector3 northbound[3] = {{1.75f, 0, -6}, {1.75f, 0, 0}, {1.75f, 0, 6}};
    struct Case {
        const char* what;
        Vector3 from, corner, to;
        bool mayEnter;
    } cases[] = {
        {"eastbound crosses it", {-6, 0, -1.75f}, {0, 0, -1.75f}, {6, 0, -1.75f}, false},
        {"southbound passes it", {-1.75f, 0, 6}, {-1.75f, 0, 0}, {-1.75f, 0, -6}, true},
        {"behind it in its lane", {1.75f, 0, -6}, {1.75f, 0, 0}, {6, 0, -1.75f}, true},
        {"westbound turning right merges into its exit", {6, 0, 1.75f}, {2.5f, 0, 2.5f}, {1.75f, 0, 6}, false},
        {"westbound turning left crosses it", {6, 0, 1.75f}, {-1.75f, 0, 1.75f}, {-1.75f, 0, -6}, false},
        {"southbound turning right keeps clear", {-1.75f, 0, 6}, {-2.8f, 0, 2.8f}, {-6, 0, 1.75f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrafficSpace space(*world);
        ASSERT_TRUE(space.Claim(7, *first, northbound[0], northbound[1], northbound[2]));
        EXPECT_EQ(space.Claim(7, *second, c.from, c.corner, c.to), c.mayEnter);
        EXPECT_TRUE(space.Claim(8, *second, c.from, c.corner, c.to)) << "another junction is free";
        space.Release(*first);
        EXPECT_TRUE(space.Claim(7, *second, c.from, c.corner, c.to)) << "free once the first is across";
    }
}

TEST_F(TrafficDriverTest, TwoCarsReachingACrossingTogetherTakeTurnsAndNeverTouch) {
    // One-way streets north and east through a junction at the origin; every
    // chain end there links every other, as the city's junctions do.
    std::vector<LaneNode*> south = Chain({0, 0, -60}, {0, 0, -6}, LaneNode::OneWay, 0);
    std::vector<LaneNode*> north = Chain({0, 0, 6}, {0, 0, 150}, LaneNode::OneWay, 0);
    std::vector<LaneNode*> west = Chain({-60, 0, 0}, {-6, 0, 0}, LaneNode::OneWay, 0);
    std::vector<LaneNode*> east = Chain({6, 0, 0}, {150, 0, 0}, LaneNode::OneWay, 0);
    std::vector<LaneNode*> ends = {south.back(), north.front(), west.back(), east.front()};
    for (LaneNode* e : ends)
        for (LaneNode* o : ends)
            if (o != e) e->links.emplace_back(o);
    for (LaneNode* dead : {north.back(), east.back()}) dead->links.emplace_back(dead);
    world->RunFor(0.1f);

    TrafficDriver* a = Car(south[1]);
    TrafficDriver* b = Car(west[1]);
    bool tookTurns = false;
    for (int f = 0; f < 60 * 25; ++f) {
        world->Step();
        tookTurns |= (a->waitingAtJunction && b->HoldsJunction()) || (b->waitingAtJunction && a->HoldsJunction());
    }
    EXPECT_TRUE(tookTurns) << "one held the junction while the other waited at the line";
    for (TrafficDriver* d : {a, b}) {
        EXPECT_EQ(d->GetComponent<Contacts>()->count, 0);
        Vector3 p = d->transform().position();
        EXPECT_TRUE(p.x > 30 || p.z > 30) << "got across: " << p.x << ", " << p.z;
        EXPECT_FALSE(d->HoldsJunction()) << "let go once across";
    }
}

TEST_F(TrafficDriverTest, AtALaneThatLeadsNowhereTheCarStopsShortAndATwoWayOneTurnsItRound) {
    // Chains whose far end links to nothing (a layout fault): the car must
    // neither drive off the end nor stand there for ever.
    struct Case {
        const char* mode;
        bool turnsRound;
    } cases[] = {{LaneNode::TwoWay, true}, {LaneNode::OneWay, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        std::vector<LaneNode*> chain = Chain({0, 0, 0}, {0, 0, 90}, c.mode);
        world->RunFor(0.1f);
        TrafficDriver* d = Car(chain[1], c.turnsRound ? 1.75f : 0);
        float furthest = 0;
        bool cameBack = false;
        for (int f = 0; f < 60 * 40; ++f) {
            world->Step();
            Vector3 p = d->transform().position();
            furthest = std::max(furthest, p.z);
            cameBack |= d->transform().forward().z < -0.9f && p.z < 70 && p.x < 0;
        }
        EXPECT_LT(furthest, 90.5f) << "stopped short of the end";
        EXPECT_GT(furthest, 80.0f) << "drove up to it";
        EXPECT_EQ(cameBack, c.turnsRound) << "on the lane back";
        EXPECT_EQ(d->unsticks, c.turnsRound ? 1 : 0);
    }
}

TEST_F(TrafficDriverTest, InViewACarAtADeadEndTurnsRoundOnTheRoadAndDrivesBack) {
    // The car backs up from the kerb ahead, then swings round: in one go on a
    // wide road, forward, back and forward again on an ordinary street, in
    // shorter legs still where the road is only as wide as its two lanes. Each
    // road is its lanes' width, kerb to kerb (or with no kerb at all).
    struct Case {
        const char* what;
        float halfRoad;
        int minLegs, maxLegs;  // the back-up counted
        bool worldsEdge;
    } cases[] = {{"7 m between the kerbs", 3.5f, 4, 9, false},
                 {"9 m", 4.5f, 3, 4, false},
                 {"20 m", 10, 1, 2, false},
                 {"9 m, ending where the ground ends", 4.5f, 3, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const float endZ = 60, kerbZ = endZ + 1;  // the road runs on 1 m past its last lane node
        const float lane = c.halfRoad / 2;
        std::vector<LaneNode*> chain = Chain({0, 0, 0}, {0, 0, endZ}, LaneNode::TwoWay, lane);
        for (LaneNode* dead : {chain.front(), chain.back()}) dead->links.emplace_back(dead);  // as the city's dead ends
        DeadEndStreet(c.halfRoad, kerbZ, c.worldsEdge);
        world->RunFor(0.1f);
        TrafficDriver* d = Car(chain[2], lane);
        auto* bumps = d->gameObject().AddComponent<Bumps>();
        auto* v = d->GetComponent<Vehicle>();
        float stoppedAt = -1, backAt = -1, worstOverKerb = -10, t = 0;
        bool reversed = false;
        for (int f = 0; f < 60 * 60 && backAt < 0; ++f) {
            world->Step();
            t += world->clock.deltaTime;
            Transform& tr = d->transform();
            Vector3 p = tr.position();
            if (stoppedAt < 0 && p.z > endZ - 15 && std::fabs(v->SpeedKmh()) < 1) stoppedAt = t;
            reversed |= v->SpeedKmh() < -1;
            // The body's footprint stays on the road, inside the kerbs.
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    Vector3 corner = p + tr.right() * (sx * 0.925f) + tr.forward() * (sz * 2.25f);
                    worstOverKerb = std::max({worstOverKerb, std::fabs(corner.x) - c.halfRoad, corner.z - kerbZ});
                }
            bool onLaneBack = tr.forward().z < -0.95f && std::fabs(p.x + lane) < 1 && v->SpeedKmh() > 10;
            if (stoppedAt >= 0 && onLaneBack) backAt = t;
        }
        EXPECT_GE(stoppedAt, 0) << "came to the end";
        EXPECT_GE(backAt, 0) << "turned round and drove off on the lane back";
        EXPECT_LT(backAt - stoppedAt, 20) << "s to turn round";
        EXPECT_TRUE(reversed);
        EXPECT_GE(d->turnLegs, c.minLegs);
        EXPECT_LE(d->turnLegs, c.maxLegs);
        EXPECT_LT(worstOverKerb, 0) << "m over the kerb";
        EXPECT_EQ(bumps->count, 0);
        EXPECT_EQ(d->unsticks, 0) << "turned by driving, not put back";
    }
}

}  // namespace
