#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GameStateManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/Collider.h"
#include "population/city/CityBuilder.h"
#include "population/city/LaneBorderLink.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::unique_ptr<World> LoadCity(const char* scene = "City") {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    EXPECT_NE(world->Scenes().LoadSceneNow(scene), nullptr);
    world->Step();
    return world;
}

GameObject* Group(World& world, const char* name) { return world.Find(std::string("City/") + name); }

bool Solid(const GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>())
        if (!c->isTrigger() && c->IsEnabled()) return true;
    return false;
}

TEST(CityTest, TheLayoutBuildsALargeVariedCityWhereEverySolidThingCollides) {
    auto world = LoadCity();
    auto* builder = world->FindObjectOfType<game::CityBuilder>();
    ASSERT_TRUE(builder && builder->built);

    // Extent of the streets and the count and variety of buildings.
    Vector3 lo(1e9f), hi(-1e9f);
    for (GameObject* tile : Group(*world, "Ground")->ChildObjects())
        if (tile->name.rfind("Asphalt", 0) == 0) {
            lo = glm::min(lo, tile->transform().position());
            hi = glm::max(hi, tile->transform().position());
        }
    EXPECT_GE(hi.x - lo.x, 600);
    EXPECT_GE(hi.z - lo.z, 600);
    int slabs = 0;
    for (GameObject* o : Group(*world, "Ground")->ChildObjects())
        if (o->name.rfind("Block ", 0) == 0 && o->name.find(' ', 6) == std::string::npos) ++slabs;
    EXPECT_GE(slabs, 40) << "blocks";

    std::set<int> heights, footprints;
    int buildings = 0;
    for (GameObject* b : Group(*world, "Buildings")->ChildObjects()) {
        bool isBuilding = b->name.find("Building") != std::string::npos || b->name.find("Warehouse") != std::string::npos;
        if (!isBuilding || b->name.find("Roof") != std::string::npos) continue;
        ++buildings;
        Vector3 size = b->GetComponent<MeshRenderer>()->size;
        heights.insert(static_cast<int>(size.y / 3));
        footprints.insert(static_cast<int>(size.x * size.z / 100));
        EXPECT_TRUE(Solid(*b)) << b->Path();
    }
    EXPECT_GE(buildings, 150);
    EXPECT_GE(heights.size(), 8u) << "heights vary";
    EXPECT_GE(footprints.size(), 10u) << "footprints vary";

    // Kerbs, street furniture and props all collide; lamps and post boxes carry their tags.
    int kerbs = 0, poles = 0, postBoxes = 0;
    for (GameObject* o : Group(*world, "Ground")->ChildObjects())
        if (o->name.find("Kerb") != std::string::npos) {
            ++kerbs;
            EXPECT_TRUE(Solid(*o)) << o->Path();
        }
    for (const char* group : {"Props", "Furniture"})
        for (GameObject* o : Group(*world, group)->ChildObjects()) {
            if (o->name.find("Pond") != std::string::npos || o->name.find("Water") != std::string::npos) continue;
            EXPECT_TRUE(Solid(*o)) << o->Path();
            poles += o->CompareTag("Pole");
            postBoxes += o->CompareTag("PostBox");
            if (std::string(group) == "Props") {
                EXPECT_FALSE(o->isStatic) << "props can be pushed: " << o->Path();
            }
        }
    EXPECT_GE(kerbs, 160);
    EXPECT_GT(poles, 100);
    EXPECT_GT(postBoxes, 10);
}

TEST(CityTest, TheSameLayoutGivesTheSameCity) {
    auto fingerprint = [] {
        auto world = LoadCity();
        size_t hash = 0;
        for (GameObject* o : world->AllObjects()) {
            Vector3 p = o->transform().position();
            hash = hash * 1000003u ^ std::hash<std::string>()(o->name);
            hash = hash * 1000003u ^ std::hash<float>()(p.x + 7 * p.y + 13 * p.z);
        }
        return std::make_pair(hash, world->AllObjects().size());
    };
    EXPECT_EQ(fingerprint(), fingerprint());
}

// Every node is on the lane layer, links sit exactly on chain ends and reach
// a near node, and a car may go on from every node in every way it may travel.
void ExpectEveryLaneLeadsOn(const LaneGraph& graph, int& twoWay, int& oneWay) {
    for (LaneNode* node : graph.Nodes()) {
        (node->IsTwoWay() ? twoWay : oneWay)++;
        EXPECT_EQ(node->gameObject().layer(), LaneNode::Layer);
        const bool end = node->IsChainStart() || node->IsChainEnd();
        EXPECT_EQ(end, !node->links.empty()) << "links sit exactly on chain ends: " << node->gameObject().Path();
        for (const Ref<LaneNode>& link : node->links) {
            ASSERT_TRUE(link) << "a link to a node that is gone: " << node->gameObject().Path();
            EXPECT_LT(math::Distance(link->transform().position(), node->transform().position()), 40)
                << node->gameObject().Path();
        }
        for (LaneDirection way : {LaneDirection::Next, LaneDirection::Previous}) {
            if (!LaneGraph::MayTravel(*node, way)) continue;
            EXPECT_FALSE(graph.Choices(*node, way).empty())
                << node->gameObject().Path() << " stops a car going " << static_cast<int>(way);
        }
    }
}

// Whether a car leaving `from` can reach a node of the scene named `scene`.
bool Reaches(const LaneGraph& graph, LaneStep from, const std::string& scene) {
    std::set<std::pair<const LaneNode*, LaneDirection>> seen{{from.node, from.direction}};
    std::vector<LaneStep> open{from};
    while (!open.empty()) {
        LaneStep step = open.back();
        open.pop_back();
        if (step.node->gameObject().scene()->name == scene) return true;
        for (const LaneStep& next : graph.Choices(*step.node, step.direction))
            if (seen.insert({next.node, next.direction}).second) open.push_back(next);
    }
    return false;
}

TEST(CityTest, LaneChainsAreClosedOrLinkOnAtEveryJunctionEnd) {
    auto world = LoadCity();
    LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    ASSERT_GT(graph->Count(), 1000u);
    int twoWay = 0, oneWay = 0;
    ExpectEveryLaneLeadsOn(*graph, twoWay, oneWay);
    EXPECT_GT(twoWay, 0);
    EXPECT_GT(oneWay, 0);

    // A car that always takes the last choice drives on and on; it visits many chains.
    LaneStep step{graph->Nodes().front(), LaneDirection::Next};
    std::set<const Transform*> strips;
    for (int i = 0; i < 5000; ++i) {
        auto choices = graph->Choices(*step.node, step.direction);
        ASSERT_FALSE(choices.empty()) << "stopped at " << step.node->gameObject().Path();
        step = choices[static_cast<size_t>(i * 7919) % choices.size()];
        strips.insert(step.node->transform().parent());
    }
    EXPECT_GT(strips.size(), 30u);
}

// While the off-road area is loaded beside the city, the outskirt road's
// lanes run on into its track: the joined graph has no dead end, and a car
// can drive from the city into the off-road area and back. When the area
// streams out, the city's end of the road turns cars round again.
TEST(CityTest, TheOutskirtRoadsLanesRunOnIntoTheOffroadAreaWhileItIsLoaded) {
    auto world = LoadCity("Play");
    ASSERT_NE(world->Scenes().LoadSceneNow("Offroad", LoadSceneMode::Additive), nullptr);
    world->Step();
    LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    int twoWay = 0, oneWay = 0;
    ExpectEveryLaneLeadsOn(*graph, twoWay, oneWay);

    LaneNode* cityEnd = nullptr;
    LaneNode* offroadStart = nullptr;
    for (LaneNode* node : graph->Nodes()) {
        auto* link = node->GetComponent<game::LaneBorderLink>();
        if (!link) continue;
        (node->gameObject().scene()->name == "City" ? cityEnd : offroadStart) = node;
        EXPECT_TRUE(link->partner) << node->gameObject().Path() << " is not joined";
    }
    ASSERT_TRUE(cityEnd && offroadStart) << "each area marks its end of the outskirt road";
    EXPECT_LT(math::Distance(cityEnd->transform().position(), offroadStart->transform().position()), 8);
    auto linksTo = [](const LaneNode& from, const LaneNode* to) {
        return std::any_of(from.links.begin(), from.links.end(), [&](const Ref<LaneNode>& l) { return l == to; });
    };
    EXPECT_TRUE(linksTo(*cityEnd, offroadStart) && linksTo(*offroadStart, cityEnd));
    EXPECT_FALSE(linksTo(*cityEnd, cityEnd)) << "no turning round at the border while the road goes on";
    EXPECT_TRUE(Reaches(*graph, {graph->Nearest(Vector3(-23, 0, -5)), LaneDirection::Next}, "Offroad"));
    EXPECT_TRUE(Reaches(*graph, {graph->Nearest(Vector3(780, 0, -300)), LaneDirection::Next}, "City"));

    ASSERT_TRUE(world->Scenes().UnloadSceneNow("Offroad"));
    world->Step();
    ExpectEveryLaneLeadsOn(*graph, twoWay, oneWay);
    ASSERT_EQ(cityEnd->links.size(), 1u);
    EXPECT_EQ(cityEnd->links.front(), cityEnd) << "the road's end turns cars round again";
}

TEST(CityTest, PeopleAndPickupsStandOnWalkableGroundAndLanesOnTheRoad) {
    auto world = LoadCity("Play");
    auto* surface = world->FindObjectOfType<NavMeshSurface>();
    ASSERT_TRUE(surface && surface->isBaked);
    EXPECT_TRUE(surface->loadedFromCache) << "content/scenes/City.navmesh is out of step with the layout (this run rewrote it)";

    auto walkable = [](const Vector3& p) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, 1.5f, 1 << NavMesh::Walkable)) return false;
        Vector3 d = hit.position - p;
        return std::hypot(d.x, d.z) < 0.5f;
    };
    auto* gsm = world->FindObjectOfType<game::GameStateManager>();
    ASSERT_NE(gsm, nullptr);
    ASSERT_GE(gsm->playerTeleportPoints.size(), 8u);
    for (const auto& point : gsm->playerTeleportPoints)
        EXPECT_TRUE(walkable(point->position())) << point->gameObject().name;
    int pickups = 0;
    for (const char* tag : {"Cash", "Medkit", "Star", "Costume", "Bullets"}) {
        auto found = world->FindGameObjectsWithTag(tag);
        EXPECT_FALSE(found.empty()) << tag;
        for (GameObject* p : found) {
            ++pickups;
            EXPECT_TRUE(walkable(p->transform().position())) << p->name;
        }
    }
    EXPECT_GE(pickups, 25);
    for (const char* site : {"Bank/Bank Entrance", "ATM Point 1", "ATM Point 2", "ATM Point 3", "Lock Pick Point 1",
                             "Maze Point", "Vending Machine 1", "Gang Hangout 1", "Meeting Point 1",
                             "Shooting Range/Shooting Range Entrance"}) {
        GameObject* o = world->Find(std::string("City/Sites/") + site);
        ASSERT_NE(o, nullptr) << site;
        EXPECT_TRUE(walkable(o->transform().position())) << site;
    }

    // Nodes run on the carriageway; a chain's ends stop on the zebra before the junction.
    int sampled = 0;
    for (LaneNode* node : LaneGraph::Of(*world)->Nodes()) {
        if (++sampled % 5) continue;
        const Vector3 p = node->transform().position();
        const bool end = node->IsChainStart() || node->IsChainEnd();
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.3f, end ? (1 << NavMesh::Crossing) | (1 << NavMesh::Road) : 1 << NavMesh::Road))
            << node->gameObject().Path() << " at " << p.x << ", " << p.z;
    }
}

}  // namespace

namespace {

// The streets' nav areas: a junction's square is road, a zebra crossing is
// "Crossing", a sidewalk and a median are no part of a car's way. People
// cross a street only on its crossings: over sidewalks and crossings a path
// goes round by the junction, over sidewalks alone there is none; a car's
// path round a corner keeps to road and crossings.
TEST(CityTest, CrossingsJoinTheSidewalksForPeopleAndJunctionsJoinTheRoadsForCars) {
    auto world = LoadCity();
    auto areaAt = [](const Vector3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas) ? hit.mask : 0;
    };
    // Elm Street (x = 40) meets Park Lane (z = 88), both 7 m wide; Central Avenue (z = -16) has a 3 m median.
    EXPECT_EQ(areaAt(Vector3(40, 0, 88)), 1 << NavMesh::Road) << "the junction's square";
    EXPECT_EQ(areaAt(Vector3(40, 0, 60)), 1 << NavMesh::Road);
    EXPECT_EQ(areaAt(Vector3(40, 0, 83)), 1 << NavMesh::Crossing);
    EXPECT_EQ(areaAt(Vector3(35, 0, 88)), 1 << NavMesh::Crossing);
    EXPECT_EQ(areaAt(Vector3(34, 0.15f, 82)), 1 << NavMesh::Walkable) << "the sidewalk's corner";
    EXPECT_EQ(areaAt(Vector3(0, 0.15f, -16)), 0) << "the median";

    const int people = (1 << NavMesh::Walkable) | (1 << NavMesh::Crossing);
    const Vector3 southSide(20, 0.15f, 82), northSide(20, 0.15f, 94);  // the sidewalks either side of Park Lane
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(southSide, northSide, people, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 2 * (40 - 3.5f - 3.5f - 20)) << "round by the crossing at the junction, not straight over";
    NavMesh::CalculatePath(southSide, northSide, 1 << NavMesh::Walkable, path);
    EXPECT_NE(path.status, NavMeshPathStatus::PathComplete) << "a street parts the sidewalks";

    const int cars = (1 << NavMesh::Road) | (1 << NavMesh::Crossing);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(41.75f, 0, 40), Vector3(100, 0, 86.25f), cars, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "round the corner by road";
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(southSide, hit, 0.3f, cars)) << "no sidewalk is a car's";
}

}  // namespace
