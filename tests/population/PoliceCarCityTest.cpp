// A police car chasing round the junctions of the shipped city, as it chases
// a player who ran round a corner: it keeps to the carriageway, touching no
// kerb, median, tree, traffic light or building, and never stands while he
// is still far off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "population/AIContoller.h"
#include "population/CreateAI.h"
#include "population/PoliceCar.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts the car's touches of anything but the asphalt under it.
class KerbContacts : public Component {
public:
    int touches = 0;
    std::string first;
    void OnCollisionEnter(const Collision& c) override {
        const Collider* other = c.collider.Get();
        if (!other || other->gameObject().name.rfind("Asphalt", 0) == 0) return;
        if (touches++ == 0) first = other->gameObject().Path();
    }
};

TEST(PoliceCarCityTest, AChaseRoundAJunctionCornerTouchesNoKerbAndNeverStandsWhileThePlayerIsFar) {
    struct Junction {
        const char* name;
        Vector3 centre;
        float halfWidthX, halfWidthZ;  // of the north-south street and of the east-west one
    };
    const Junction junctions[] = {
        {"Elm Street and Park Lane", {40, 0, 88}, 3.5f, 3.5f},
        {"Grand Boulevard and Central Avenue, both with a median", {-60, 0, -16}, 8.5f, 8.5f},
    };
    const Vector3 headings[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    constexpr float kApproach = 45;  // m from the junction's centre to the car
    constexpr float kBeyond = 90;    // m from it to the player, down the street the car turns into
    for (const Junction& j : junctions)
        for (int h = 0; h < 4; ++h)
            for (float turn : {-1.0f, 1.0f}) {
                const Vector3 d = headings[h];
                const Vector3 right(d.z, 0, -d.x);
                const bool northSouth = h % 2 == 0;
                const float halfIn = northSouth ? j.halfWidthX : j.halfWidthZ;
                const float halfOut = northSouth ? j.halfWidthZ : j.halfWidthX;
                const Vector3 out = right * turn;
                const Vector3 outRight(out.z, 0, -out.x);
                SCOPED_TRACE(std::string(j.name) + ", heading " + std::to_string(h) + (turn > 0 ? ", turning right" : ", turning left"));

                auto world = testing_support::MakeWorld(testing_support::GameContentDir());
                ASSERT_NE(world->Scenes().LoadSceneNow("City"), nullptr);
                world->Step();
                // The player on the sidewalk beside the street round the corner.
                GameObject* player = world->CreateGameObject("Player");
                player->transform().SetPosition(j.centre + out * kBeyond + outRight * (halfOut + 2) + Vector3(0, 0.15f, 0));
                // The car in the right-hand lane (the median's side of it on a boulevard) coming up to the junction.
                float lane = halfIn > 5 ? halfIn - 2 : halfIn * 0.5f;
                GameObject* car = world->InstantiateTemplate(
                    "PoliceCar", j.centre - d * kApproach + right * lane + Vector3(0, 0.3f, 0), math::LookRotation(d));
                ASSERT_NE(car, nullptr);
                auto* contacts = car->AddComponent<KerbContacts>();
                auto& police = *car->GetComponent<game::PoliceCar>();
                police.SetChaseTarget(&player->transform());
                const auto& ai = *car->GetComponent<AICarController>();
                const auto& vehicle = *car->GetComponent<Vehicle>();

                float standing = 0, longestStand = 0, highest = -1;
                world->RunFor(1);  // on its wheels
                bool arrived = world->RunUntil(
                    [&] {
                        bool stands = std::fabs(vehicle.SpeedKmh()) < 1.5f && !ai.IsWithinStopDistance();
                        standing = stands ? standing + 1.0f / 60 : 0;
                        longestStand = std::max(longestStand, standing);
                        highest = std::max(highest, car->transform().position().y);
                        return police.reached;
                    },
                    25);
                EXPECT_TRUE(arrived) << "pulled up by the player";
                EXPECT_EQ(contacts->touches, 0) << "touched " << contacts->first;
                EXPECT_LE(longestStand, 1.5f) << "stood while the player was far";
                // The carriageway is the city's lowest surface (y = 0); kerbs, sidewalks and medians stand above it.
                EXPECT_LT(highest, 0.1f) << "a wheel went up a kerb";
            }
}

// The spawner's police car starts in a lane of the road it is put on, facing
// along it the way that leads to the player: a route from a little ahead of
// it is shorter than one from a little behind, so it sets off without
// turning round. It stands within 50 m of him.
TEST(PoliceCarCityTest, ASpawnedPoliceCarFacesAlongItsRoadTheWayThatLeadsToThePlayer) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    world->Step();
    auto* spawner = world->FindObjectOfType<game::CreateAI>();
    auto* gsm = world->FindObjectOfType<game::GameStateManager>();
    game::AIContoller* registry = game::AIContoller::manager.Get();
    ASSERT_TRUE(spawner && gsm && gsm->player && registry);
    spawner->createPolice = false;  // the cars below come one by one, from the calls
    const LaneGraph* graph = LaneGraph::Of(*world);
    ASSERT_NE(graph, nullptr);
    const int roads = (1 << NavMesh::Road) | (1 << NavMesh::Crossing);
    auto routeLength = [&](const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, roads, path) ? path.Length() : 1e9f;
    };

    // Sidewalks of streets running both ways, a boulevard and a one-way street.
    const Vector3 spots[] = {{20, 0.15f, 94}, {46, 0.15f, 140}, {-50, 0.15f, -5}, {-144, 0.15f, 40}, {180, 0.15f, -118}};
    int placed = 0;
    for (const Vector3& spot : spots)
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE("player at " + std::to_string(spot.x) + ", " + std::to_string(spot.z) + ", draw " + std::to_string(draw));
            gsm->player->transform().SetPosition(spot);
            spawner->policeCars.clear();
            ASSERT_TRUE(spawner->CreateAIPoliceCar(registry->policeCar));
            if (spawner->policeCars.empty()) continue;  // no road found near the point drawn
            GameObject* car = spawner->policeCars.back().Get();
            ASSERT_NE(car, nullptr);
            ++placed;
            const Vector3 at = car->transform().position();
            Vector3 forward = car->transform().forward();
            forward.y = 0;
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(at, hit, 0.5f, roads)) << "on the road";
            EXPECT_LE(math::Distance(at * Vector3(1, 0, 1), spot * Vector3(1, 0, 1)), game::CreateAI::kPoliceCarRadius)
                << "within reach of the player";
            const LaneNode* node = graph->Nearest(at, 12);
            ASSERT_NE(node, nullptr);
            const LaneNode* other = node->nextNode ? node->nextNode.Get() : node->previousNode.Get();
            ASSERT_NE(other, nullptr);
            Vector3 axis = other->transform().position() - node->transform().position();
            axis.y = 0;
            EXPECT_GT(std::fabs(math::Dot(math::Normalize(forward), math::Normalize(axis))), 0.99f) << "along its road";
            ASSERT_TRUE(NavMesh::SamplePosition(spot, hit, 100, roads));
            if (routeLength(at, hit.position) > 10) {
                EXPECT_LT(routeLength(at + forward * 5.0f, hit.position), routeLength(at - forward * 5.0f, hit.position))
                    << "facing the way that leads to the player";
            }
            world->Destroy(car);
            world->Step();
        }
    EXPECT_GE(placed, 15);
}

}  // namespace
