#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class LaneGraphTest : public ::testing::Test {
protected:
    void SetUp() override { world = testing_support::MakeWorld(); }

    LaneNode* Node(const std::string& name, Vector3 position, const char* mode = LaneNode::TwoWay) {
        GameObject* object = world->CreateGameObject(name);
        object->transform().SetPosition(position);
        object->SetLayer(LaneNode::Layer);
        auto* collider = object->AddComponent<SphereCollider>();
        collider->SetTrigger(true);
        auto* node = object->AddComponent<LaneNode>();
        node->mode = mode;
        return node;
    }
    // A chain along +X from `start`, `count` nodes `step` apart.
    std::vector<LaneNode*> Chain(const std::string& name, Vector3 start, Vector3 step, int count,
                                 const char* mode = LaneNode::TwoWay) {
        std::vector<LaneNode*> chain;
        for (int i = 0; i < count; ++i)
            chain.push_back(Node(name + std::to_string(i), start + step * static_cast<float>(i), mode));
        for (int i = 0; i < count; ++i) {
            if (i > 0) chain[i]->previousNode = chain[i - 1];
            if (i + 1 < count) chain[i]->nextNode = chain[i + 1];
        }
        return chain;
    }
    LaneGraph& Graph() { return *LaneGraph::Of(*world); }

    std::unique_ptr<World> world;
};

TEST_F(LaneGraphTest, NearestMatchesABruteForceSearchAndHonoursTheLimitAndTheWay) {
    std::vector<LaneNode*> all;
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z)
            all.push_back(Node("n", Vector3(x * 23.0f - 130, 0, z * 41.0f - 200),
                               (x + z) % 3 == 0 ? LaneNode::OneWay : LaneNode::TwoWay));
    ASSERT_EQ(Graph().Count(), all.size());
    const Vector3 probes[] = {{0, 0, 0}, {-500, 3, 900}, {47.5f, 0, -12}, {131, 0, 250}, {-129.9f, 0, -199.9f}};
    for (const Vector3& p : probes) {
        LaneNode* best = nullptr;
        LaneNode* bestTwoWay = nullptr;
        for (LaneNode* n : all) {
            auto d = [&](LaneNode* m) { return math::SqrLength(m->transform().position() - p); };
            if (!best || d(n) < d(best)) best = n;
            if (n->IsTwoWay() && (!bestTwoWay || d(n) < d(bestTwoWay))) bestTwoWay = n;
        }
        EXPECT_EQ(Graph().Nearest(p), best) << p.x << "," << p.z;
        EXPECT_EQ(Graph().Nearest(p, LaneDirection::Previous), bestTwoWay) << p.x << "," << p.z;
        float distance = math::Length(best->transform().position() - p);
        EXPECT_EQ(Graph().Nearest(p, distance * 0.99f), nullptr);
        EXPECT_EQ(Graph().Nearest(p, distance * 1.01f), best);
    }
    std::vector<LaneNode*> near = Graph().Within(Vector3(-130, 0, -200), 45);
    ASSERT_EQ(near.size(), 3u) << "the node itself, one 23 m along x, one 41 m along z";
    EXPECT_EQ(near[0], all[0]);
    EXPECT_EQ(near[1], all[12]);
    EXPECT_EQ(near[2], all[1]);
}

TEST_F(LaneGraphTest, DisabledAndDestroyedNodesLeaveTheIndex) {
    LaneNode* a = Node("A", {0, 0, 0});
    LaneNode* b = Node("B", {10, 0, 0});
    EXPECT_EQ(Graph().Nearest({1, 0, 0}), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Graph().Nearest({1, 0, 0}), b);
    world->Destroy(&b->gameObject());
    world->Step();
    EXPECT_EQ(Graph().Nearest({1, 0, 0}), nullptr);
    a->gameObject().SetActive(true);
    EXPECT_EQ(Graph().Nearest({1, 0, 0}), a);
    a->transform().SetPosition({100, 0, 0});
    Graph().Refresh();
    EXPECT_EQ(Graph().Nearest({100, 0, 1}, 2), a);
}

TEST_F(LaneGraphTest, ChoicesFollowTheChainAndCrossJunctionsByTheirLinks) {
    // Junction at the origin: a two-way chain arrives from the west, a
    // two-way chain leaves north (ends at the junction with its start), a
    // one-way chain leaves east (its start), a one-way chain arrives from the
    // south (its end: it may not be entered there).
    auto west = Chain("W", {-30, 0, 0}, {10, 0, 0}, 3);
    auto north = Chain("N", {0, 0, 10}, {0, 0, 10}, 3);
    auto east = Chain("E", {10, 0, 0}, {10, 0, 0}, 3, LaneNode::OneWay);
    auto south = Chain("S", {0, 0, -30}, {0, 0, 10}, 3, LaneNode::OneWay);
    for (LaneNode* end : {west[2], north[0], east[0], south[2]})
        for (LaneNode* other : {west[2], north[0], east[0], south[2]})
            if (end != other) end->links.push_back(other);

    using D = LaneDirection;
    struct Case {
        LaneNode* from;
        D way;
        std::vector<LaneStep> expected;
    } cases[] = {
        {west[0], D::Next, {{west[1], D::Next}}},
        {west[1], D::Previous, {{west[0], D::Previous}}},
        {west[0], D::Previous, {}},  // the far end of a chain that links nowhere
        {west[2], D::Next, {{north[0], D::Next}, {east[0], D::Next}}},
        {north[0], D::Previous, {{west[2], D::Previous}, {east[0], D::Next}}},
        {south[2], D::Next, {{west[2], D::Previous}, {north[0], D::Next}, {east[0], D::Next}}},
        {east[1], D::Previous, {}},  // one way only
    };
    for (const Case& c : cases) {
        std::vector<LaneStep> got = Graph().Choices(*c.from, c.way);
        EXPECT_EQ(got, c.expected) << c.from->gameObject().name << " way " << static_cast<int>(c.way);
    }
}

TEST_F(LaneGraphTest, ADeadEndTurnsAroundOnlyWhereTheChainRunsBothWays) {
    auto road = Chain("R", {0, 0, 0}, {10, 0, 0}, 3);
    road[2]->links.push_back(road[2]);
    EXPECT_EQ(Graph().Choices(*road[2], LaneDirection::Next),
              (std::vector<LaneStep>{{road[2], LaneDirection::Previous}}));
    road[2]->mode = LaneNode::OneWay;
    EXPECT_TRUE(Graph().Choices(*road[2], LaneDirection::Next).empty());
}

TEST_F(LaneGraphTest, NodesAreFoundByASphereOverlapOnTheirLayerAndTouchNothing) {
    ASSERT_EQ(LayerMask::NameToLayer("LaneNode"), LaneNode::Layer);
    LaneNode* node = Node("Node 0", {0, 0.1f, 0});
    GameObject* ground = world->CreateGameObject("Post");
    ground->AddComponent<SphereCollider>()->SetRadius(3);
    ground->transform().SetPosition({0, 0, 8});  // inside the query, on another layer

    std::vector<Collider*> found =
        Physics::OverlapSphere({0, 0, 5}, 6, LayerMask::GetMask({"LaneNode"}), QueryTriggerInteraction::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetComponent<LaneNode>(), node);

    // A car body dropped through the node reports no trigger contact.
    struct Counter : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    GameObject* car = world->CreateGameObject("Car");
    car->transform().SetPosition({0, 3, 0});
    car->AddComponent<SphereCollider>();
    car->AddComponent<Rigidbody>();
    auto* counter = car->AddComponent<Counter>();
    world->RunFor(1.5f);
    EXPECT_LT(car->transform().position().y, -1.0f) << "it fell through";
    EXPECT_EQ(counter->enters, 0);
}

}  // namespace
