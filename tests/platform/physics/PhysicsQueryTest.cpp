#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject().name);
    return names;
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name);
    return names;
}

}  // namespace

// The ball's top is at 2.5, so a ray from y = 10 travels 7.5 and stops before the ground. The
// door's face is at z = 1 + 0.5, so a ray from z = 10 travels 8.5.
TEST(PhysicsQueryTest, RaycastReportsTheNearestColliderWithItsSurfaceAndBody) {
    auto world = testing_support::MakeWorld();
    GameObject* ground = Ground(*world);
    GameObject* ball = Ball(*world, "Ball", {0, 2, 0});
    Rigidbody* ballBody = Body(ball, false);
    // A door collider on a child of a car body: the hit names the door, its body and the body's transform.
    GameObject* car = Place(*world, "Car", {10, 1, 0});
    Rigidbody* carBody = Body(car, false);
    GameObject* door = Box(*world, "Door", {10, 1, 1});
    door->transform().SetParent(&car->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ball");
    EXPECT_EQ(hit.rigidbody.Get(), ballBody);
    EXPECT_EQ(hit.transform.Get(), &ball->transform());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ExpectNear(hit.point, {0, 2.5f, 0});
    ExpectNear(hit.normal, {0, 1, 0});

    // With a direction of length 2 the distance still comes back in metres: 10, not 5.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -2, 0}, hit)) << "the direction need not be of unit length";
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(hit.transform.Get(), &ground->transform());
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({10, 1, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Door");
    EXPECT_EQ(hit.rigidbody.Get(), carBody);
    EXPECT_EQ(hit.transform.Get(), &car->transform());
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 7.0f)) << "the ball is beyond reach";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}));
}

// The capsule spans y = 0 to 1.8, so both casts begin inside it. If it counted as a hit, a ground
// check would find the player's own collider, and the character would seem to stand even in
// mid-air.
TEST(PhysicsQueryTest, CastsIgnoreWhatTheyStartInside) {
    auto world = testing_support::MakeWorld();
    Ground(*world);
    // A ground check from just above the feet, inside the character's own capsule.
    GameObject* player = Place(*world, "Player", {0, 0, 0});
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    Body(player);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, {0, -1, 0}, hit, 0.2f));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_NEAR(hit.distance, 0.1f, 1e-3f);

    // Headroom test: a sphere cast up from inside the capsule finds the ceiling, not the capsule.
    Box(*world, "Ceiling", {0, 2.5f, 0}, {4, 1, 4});
    // The ceiling's underside is at 2.5 - 0.5 = 2. The centre starts at 0.15 and stops one radius
    // short, so it travels 1.7, just within the limit of 1.8. The hit point lies on the ceiling,
    // not at the centre.
    ASSERT_TRUE(Physics::SphereCast({0, 0.15f, 0}, 0.15f, {0, 1, 0}, hit, 1.8f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Ceiling");
    EXPECT_NEAR(hit.distance, 2.0f - 0.15f - 0.15f, 1e-3f) << "distance is the centre's travel";
    ExpectNear(hit.normal, {0, -1, 0});
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST(PhysicsQueryTest, UnlimitedRaysReachFarCollidersPrecisely) {
    auto world = testing_support::MakeWorld();
    Box(*world, "Near", {0, 0, 5});
    Box(*world, "Far", {0, 0, 5000}, {10, 10, 1});
    RaycastHit hit;
    // At y = 3 the ray passes over Near, whose top is at 0.5, and meets Far's face at 5000 - 0.5.
    // No length is given, so the default must reach at least that far.
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
    // The spawner's node ray: straight down, no length given.
    ASSERT_TRUE(Physics::Raycast({0, 40, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 39.5f, 1e-3f);
}

TEST(PhysicsQueryTest, RaycastAllAndOverlapSphereComeNearestFirstThenByCreation) {
    auto world = testing_support::MakeWorld();
    Box(*world, "Far", {0, 0, 15});
    Box(*world, "TieA", {0, 0, 10});
    Box(*world, "TieB", {0, 0, 10});
    Box(*world, "Near", {0, 0, 5});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})),
              (std::vector<std::string>{"Near", "TieA", "TieB", "Far"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12)),
              (std::vector<std::string>{"Near", "TieA", "TieB"}));
    // The caller's buffer: what it held before is replaced, not added to.
    std::vector<RaycastHit> hits;
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits);
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 7);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near"}));

    auto overlapWorld = (world.reset(), testing_support::MakeWorld());
    Ball(*overlapWorld, "Outside", {10, 0, 0});
    Ball(*overlapWorld, "Rim", {0, 0, 2.5f}, 0.4f);  // 2.1 m from the centre
    Box(*overlapWorld, "Box", {2, 0, 0});           // 1.5 m
    Ball(*overlapWorld, "Ball", {1, 0, 0});         // 0.5 m
    Ball(*overlapWorld, "CentreB", {0, 0, 0});      // both contain the centre: by creation
    Ball(*overlapWorld, "CentreA", {0, 0.1f, 0});
    // Two colliders of one compound body are reported each.
    GameObject* car = Place(*overlapWorld, "Car", {-2.4f, 0, 0});
    Body(car, false);
    car->AddComponent<SphereCollider>();                       // 1.9 m
    GameObject* bumper = Box(*overlapWorld, "Bumper", {-2.4f, 0, 1});  // 1.97 m
    bumper->transform().SetParent(&car->transform());
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)),
              (std::vector<std::string>{"CentreB", "CentreA", "Ball", "Box", "Car", "Bumper", "Rim"}));
    std::vector<Collider*> found;
    Physics::OverlapSphere({0, 0, 0}, 3, found);
    Physics::OverlapSphere({0, 0, 0}, 1.6f, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"CentreB", "CentreA", "Ball", "Box"}));
    EXPECT_TRUE(Physics::CheckSphere({9, 0, 0}, 1));
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0}, 1));
}

struct FilterCase {
    const char* what;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // first hit, "" for none
};

class PhysicsFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The three boxes stand behind one another on one ray, so the name of the first hit tells which
// ones the filter let through. The global switch is set in every case and not left to what an
// earlier one chose.
TEST_P(PhysicsFilterTest, LayerMasksAndTriggerChoiceDecideWhatIsHit) {
    const FilterCase& c = GetParam();
    auto world = testing_support::MakeWorld();
    Box(*world, "Trigger", {0, 0, 5})->GetComponent<Collider>()->SetTrigger(true);
    Box(*world, "Layer9", {0, 0, 10})->SetLayer(9);
    Box(*world, "IgnoreRaycast", {0, 0, 15})->SetLayer(2);
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);

    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, c.mask, c.triggers);
    EXPECT_EQ(found ? hit.collider->gameObject().name : std::string(), c.expected) << c.what;
    // The sphere covers z = 1.4 to 10.6 and so reaches the first two boxes but not IgnoreRaycast,
    // whose face is at 14.5; that case must therefore find nothing here.
    std::vector<Collider*> near = Physics::OverlapSphere({0, 0, 6}, 4.6f, c.mask, c.triggers);
    EXPECT_EQ(!near.empty() ? near.front()->gameObject().name : std::string(),
              std::string(c.expected) == "IgnoreRaycast" ? "" : c.expected)
        << c.what;
}

// Masks with ~(1 << 9) take Layer9 away, which leaves the box on layer 2 to show whether the
// default mask lets it through. UseGlobal follows the switch; Ignore and Collide override it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFilterTest,
    ::testing::Values(
        FilterCase{"defaults hit triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
                   "Trigger"},
        FilterCase{"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Layer9"},
        FilterCase{"global switch off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
                   "Layer9"},
        FilterCase{"collide overrides the switch", 1 << 0, QueryTriggerInteraction::Collide, false, "Trigger"},
        FilterCase{"only layer 9", 1 << 9, QueryTriggerInteraction::Collide, true, "Layer9"},
        FilterCase{"nothing on the mask", 1 << 3, QueryTriggerInteraction::Collide, true, ""},
        FilterCase{"default rays skip Ignore Raycast", Physics::DefaultRaycastLayers & ~(1 << 9),
                   QueryTriggerInteraction::Ignore, true, ""},
        FilterCase{"all layers reach it", Physics::AllLayers & ~(1 << 9), QueryTriggerInteraction::Ignore, true,
                   "IgnoreRaycast"}));

TEST(PhysicsQueryTest, DestroyedDisabledAndMovedObjectsAreSeenAsTheyAreNow) {
    auto world = testing_support::MakeWorld();
    GameObject* first = Box(*world, "First", {0, 0, 5});
    GameObject* second = Box(*world, "Second", {0, 0, 10});
    GameObject* third = Box(*world, "Third", {0, 0, 15});
    world->Step();
    RaycastHit hit;
    auto firstHit = [&] {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.collider->gameObject().name : std::string();
    };
    // The sphere covers z = 4 to 16 and would reach First too; its absence below is due to Destroy
    // alone.
    auto overlapping = [&] { return Names(Physics::OverlapSphere({0, 0, 10}, 6)); };

    world->Destroy(first);  // carried out at the end of the frame, never seen again
    EXPECT_EQ(firstHit(), "Second");
    EXPECT_EQ(overlapping(), (std::vector<std::string>{"Second", "Third"}));
    world->Step();
    EXPECT_EQ(firstHit(), "Second");

    second->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(firstHit(), "Third");
    third->SetActive(false);
    EXPECT_EQ(firstHit(), "");
    EXPECT_TRUE(overlapping().empty());
    second->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(firstHit(), "Second");

    // Moved without a physics step in between: queries see the new place.
    second->transform().SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    second->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    // A depth of 3 around z = 3 puts the near face at 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// Apart from the bad value each call would find the box, so it is the input check that makes them
// fail. The 42 is a mark that must survive the failed queries.
TEST(PhysicsQueryTest, BadQueryInputIsReportedAndFindsNothing) {
    auto world = testing_support::MakeWorld();
    Box(*world, "Box", {0, 0, 0});
    LogCapture log;
    RaycastHit hit;
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, -5}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, -1, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -2).empty());
    EXPECT_EQ(hit.distance, 42) << "hit is left alone";
    EXPECT_EQ(log.Count("direction is zero"), 1);
    EXPECT_EQ(log.Count("origin is not a finite point"), 1);
    EXPECT_EQ(log.Count("radius -1"), 1);
    EXPECT_EQ(log.Count("radius -2"), 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, -1)) << "a negative length finds nothing, silently";
    // Four bad calls, four lines: the negative length adds none, and no call is reported twice.
    EXPECT_EQ(log.Lines().size(), 4u);
}
