#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

// Gives the place of the first equal line, or the journal's size when there is none. A missing
// line therefore sorts after a present one, so the order checks lean on the counts checked before
// them.
size_t IndexOf(const std::string& line) {
    auto it = std::find(Journal().begin(), Journal().end(), line);
    return static_cast<size_t>(it - Journal().begin());
}

class PhysicsContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        world = testing_support::MakeWorld();
    }
    // A static box trigger with its own journal. It has no Rigidbody, so a report about it needs a
    // body on the other side. The default size of 2 spans -1 to 1 around the position.
    GameObject* Zone(const char* name, const Vector3& position, const Vector3& size = {2, 2, 2}) {
        GameObject* zone = Box(*world, name, position, size);
        zone->GetComponent<Collider>()->SetTrigger(true);
        zone->AddComponent<ContactJournal>();
        return zone;
    }
    std::unique_ptr<World> world;
};

}  // namespace

// The ball has radius 0.5 and the zone's faces are at x = -1 and 1, so they overlap while its
// centre goes from -1.5 to 1.5: from 0.3 s to 0.9 s at 5 m/s. Two seconds leave time for the exit,
// and 0.6 s of overlap covers far more than five steps.
TEST_F(PhysicsContactTest, TriggerEnterStayAndExitReachBothObjects) {
    Zone("Zone", {0, 0, 0});
    GameObject* ball = Ball(*world, "Ball", {-3, 0, 0});
    ball->AddComponent<ContactJournal>();
    Rigidbody* rb = Body(ball, false);
    rb->SetVelocity({5, 0, 0});
    world->RunFor(2);

    for (const char* side : {"Zone.Trigger%s:Ball", "Ball.Trigger%s:Zone"}) {
        char enter[64], stay[64], exit[64];
        std::snprintf(enter, sizeof enter, side, "Enter");
        std::snprintf(stay, sizeof stay, side, "Stay");
        std::snprintf(exit, sizeof exit, side, "Exit");
        EXPECT_EQ(Count(enter), 1) << enter;
        EXPECT_EQ(Count(exit), 1) << exit;
        EXPECT_GT(Count(stay), 5) << stay;
        EXPECT_LT(IndexOf(enter), IndexOf(stay));
        EXPECT_LT(IndexOf(stay), IndexOf(exit));
    }
    // A trigger pushes nothing.
    EXPECT_NEAR(rb->velocity().x, 5, 1e-3f);
    EXPECT_NEAR(ball->transform().position().x, 7, 0.1f);
}

// The car has no collider of its own; it hears through its Rigidbody what the bumper's collider
// touches. The zones name the other collider's object, so they write Bumper and not Car. In 0.8 s
// the centre moves 4 m, from -4 to 0, where the bumper is inside both zones and no exit is due.
TEST_F(PhysicsContactTest, SeveralTriggersAndTheBodyOfACompoundChildAllHearOfIt) {
    Zone("ZoneA", {0, 0, 0});
    Zone("ZoneB", {0.5f, 0, 0});
    GameObject* car = Place(*world, "Car", {-4, 0, 0});
    car->AddComponent<ContactJournal>();
    Rigidbody* rb = Body(car, false);
    GameObject* bumper = Box(*world, "Bumper", {-4, 0, 0});
    bumper->AddComponent<ContactJournal>();
    bumper->transform().SetParent(&car->transform());
    rb->SetVelocity({5, 0, 0});
    world->RunFor(0.8f);

    for (const char* line : {"Bumper.TriggerEnter:ZoneA", "Bumper.TriggerEnter:ZoneB", "Car.TriggerEnter:ZoneA",
                             "Car.TriggerEnter:ZoneB", "ZoneA.TriggerEnter:Bumper", "ZoneB.TriggerEnter:Bumper"})
        EXPECT_EQ(Count(line), 1) << line;
}

TEST_F(PhysicsContactTest, DisablingOrDestroyingATriggerSendsItsExitsAtOnce) {
    GameObject* zone = Zone("Zone", {0, 0, 0});
    GameObject* ball = Ball(*world, "Ball", {0, 0, 0});
    ball->AddComponent<ContactJournal>();
    Body(ball, false);
    // One step is enough for the Enter, and it is the only step with an overlap before the trigger
    // is switched off, which is why no Stay is expected below.
    FixedStep(*world);
    ASSERT_EQ(Count("Ball.TriggerEnter:Zone"), 1);

    Collider* trigger = zone->GetComponent<Collider>();
    trigger->SetEnabled(false);
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 1) << "delivered at once";
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1) << "the zone's own components still run";
    FixedStep(*world);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count("Ball.TriggerStay:Zone"), 0);

    trigger->SetEnabled(true);
    FixedStep(*world);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 2);

    // Destroy does not act at once: the count stays at 1 until Step ends the frame. The ball then
    // gets its second exit, while the zone's own count stays at the one from the disabling.
    world->Destroy(zone);
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 1) << "the object goes at the end of the frame";
    world->Step();
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 2);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1) << "an object being destroyed hears nothing more";
    world->RunFrames(5);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 2);
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 2);
}

// Switches another collider off when its own object hears an exit.
class SwitchOffOnExit : public Component {
public:
    Collider* target = nullptr;
    void OnTriggerExit(Collider&) override {
        if (target) target->SetEnabled(false);
    }
};

TEST_F(PhysicsContactTest, ExitsDeliveredFromInsideAnExitComeOnceAndNeverAgain) {
    GameObject* outer = Zone("Outer", {0, 0, 0});
    GameObject* inner = Zone("Inner", {0, 0, 0}, {1, 1, 1});
    GameObject* ball = Ball(*world, "Ball", {0, 0, 0}, 0.3f);
    ball->AddComponent<ContactJournal>();
    Body(ball, false);
    Collider* outerTrigger = outer->GetComponent<Collider>();
    Collider* innerTrigger = inner->GetComponent<Collider>();
    // Leaving the outer zone switches the inner one off mid-delivery.
    outer->AddComponent<SwitchOffOnExit>()->target = innerTrigger;
    FixedStep(*world);
    ASSERT_EQ(Count("Ball.TriggerEnter:Outer"), 1);
    ASSERT_EQ(Count("Ball.TriggerEnter:Inner"), 1);

    for (int round = 1; round <= 2; ++round) {
        outerTrigger->SetEnabled(false);
        EXPECT_EQ(Count("Ball.TriggerExit:Outer"), round) << "round " << round;
        EXPECT_EQ(Count("Ball.TriggerExit:Inner"), round) << "the nested exit, round " << round;
        outerTrigger->SetEnabled(true);
        innerTrigger->SetEnabled(true);
        FixedStep(*world);
        EXPECT_EQ(Count("Ball.TriggerEnter:Outer"), round + 1);
        EXPECT_EQ(Count("Ball.TriggerEnter:Inner"), round + 1);
    }
    // Only the inner zone goes: nothing of the outer zone's earlier exits comes back.
    innerTrigger->SetEnabled(false);
    EXPECT_EQ(Count("Ball.TriggerExit:Inner"), 3);
    EXPECT_EQ(Count("Ball.TriggerExit:Outer"), 2);
}

enum class Kind { Static, Kinematic, Dynamic };

struct RuleCase {
    const char* what;
    Kind a;
    bool triggerA;
    Kind b;
    bool triggerB;
    const char* expected;  // the hook A hears about B, "" for none
};

class PhysicsContactRuleTest : public ::testing::TestWithParam<RuleCase> {};

// The boxes are 1 m wide and 0.5 m apart, so they overlap from the start. Three steps show that an
// Enter comes once and not per step. Both hooks are counted on both objects, so a row also fails
// when the wrong kind of hook comes, and a row with "" demands silence.
TEST_P(PhysicsContactRuleTest, WhichPairsReport) {
    const RuleCase& c = GetParam();
    Journal().clear();
    auto world = testing_support::MakeWorld();
    auto make = [&](const char* name, const Vector3& at, Kind kind, bool trigger) {
        GameObject* o = Box(*world, name, at);
        o->GetComponent<Collider>()->SetTrigger(trigger);
        o->AddComponent<ContactJournal>();
        if (kind != Kind::Static) Body(o, false)->SetKinematic(kind == Kind::Kinematic);
    };
    make("A", {0, 0, 0}, c.a, c.triggerA);
    make("B", {0.5f, 0, 0}, c.b, c.triggerB);
    for (int i = 0; i < 3; ++i) FixedStep(*world);
    std::string expected = c.expected;
    for (const char* hook : {"TriggerEnter", "CollisionEnter"}) {
        int want = expected == hook ? 1 : 0;
        EXPECT_EQ(Count(std::string("A.") + hook + ":B"), want) << c.what;
        EXPECT_EQ(Count(std::string("B.") + hook + ":A"), want) << c.what;
    }
}

// The rows show two rules: a trigger pair reports once at least one side has a Rigidbody,
// kinematic or not, while a solid pair needs a dynamic one. Since both directions are checked, no
// row is repeated with A and B swapped.
INSTANTIATE_TEST_SUITE_P(
    Rules, PhysicsContactRuleTest,
    ::testing::Values(RuleCase{"static trigger, static solid", Kind::Static, true, Kind::Static, false, ""},
                      RuleCase{"static trigger, static trigger", Kind::Static, true, Kind::Static, true, ""},
                      RuleCase{"static trigger, kinematic body", Kind::Static, true, Kind::Kinematic, false,
                               "TriggerEnter"},
                      RuleCase{"kinematic trigger, static solid", Kind::Kinematic, true, Kind::Static, false,
                               "TriggerEnter"},
                      RuleCase{"static trigger, dynamic body", Kind::Static, true, Kind::Dynamic, false,
                               "TriggerEnter"},
                      RuleCase{"kinematic, static", Kind::Kinematic, false, Kind::Static, false, ""},
                      RuleCase{"kinematic, kinematic", Kind::Kinematic, false, Kind::Kinematic, false, ""},
                      RuleCase{"dynamic, static", Kind::Dynamic, false, Kind::Static, false, "CollisionEnter"},
                      RuleCase{"dynamic, kinematic", Kind::Dynamic, false, Kind::Kinematic, false,
                               "CollisionEnter"}));

TEST_F(PhysicsContactTest, CollisionsReachBothSidesWithRelativeVelocityAndNormals) {
    GameObject* ground = Ground(*world);
    auto* groundJournal = ground->AddComponent<ContactJournal>();
    GameObject* ball = Ball(*world, "Ball", {0, 2.5f, 0});  // its bottom 2 m up
    auto* ballJournal = ball->AddComponent<ContactJournal>();
    Rigidbody* rb = Body(ball);
    ASSERT_TRUE(world->RunUntil([] { return Count("Ball.CollisionEnter:Ground") == 1; }, 3));

    // v = sqrt(2 g h) = sqrt(39.24), about 6.26 m/s after a fall of 2 m. The tolerance of 0.5 is
    // wider than the 0.2 m/s that one step of gravity adds.
    const float impact = std::sqrt(2 * 9.81f * 2);
    const Collision& onBall = ballJournal->lastEnter;
    EXPECT_EQ(onBall.collider.Get(), ground->GetComponent<Collider>());
    EXPECT_EQ(onBall.rigidbody.Get(), nullptr);
    EXPECT_EQ(onBall.transform.Get(), &ground->transform());
    EXPECT_NEAR(onBall.relativeVelocity.y, impact, 0.5f) << "the ground comes up at the ball";
    ASSERT_GT(onBall.contactCount(), 0);
    ExpectNear(onBall.contacts[0].normal, {0, 1, 0}, 1e-2f);
    EXPECT_EQ(onBall.contacts[0].thisCollider.Get(), ball->GetComponent<Collider>());
    EXPECT_NEAR(onBall.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(onBall.impulse.y, 0);

    EXPECT_EQ(Count("Ground.CollisionEnter:Ball"), 1);
    const Collision& onGround = groundJournal->lastEnter;
    EXPECT_EQ(onGround.rigidbody.Get(), rb);
    EXPECT_EQ(onGround.gameObject.Get(), ball);
    // Relative velocity is the other side's minus one's own: 0 - (-6.26) for the ball, -6.26 - 0
    // for the ground. The normals point towards the receiver and so are opposite too.
    EXPECT_NEAR(onGround.relativeVelocity.y, -impact, 0.5f);
    ASSERT_GT(onGround.contactCount(), 0);
    ExpectNear(onGround.contacts[0].normal, {0, -1, 0}, 1e-2f);

    world->RunFor(1);  // resting contact: no flicker
    EXPECT_EQ(Count("Ball.CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count("Ball.CollisionExit:Ground"), 0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    ball->transform().SetPosition({0, 5, 0});
    world->RunFrames(3);
    EXPECT_EQ(Count("Ball.CollisionExit:Ground"), 1);
    EXPECT_EQ(Count("Ground.CollisionExit:Ball"), 1);
}

TEST_F(PhysicsContactTest, CompoundChildCollisionsReachTheChildAndTheBody) {
    GameObject* wall = Box(*world, "Wall", {0, 0, 5}, {10, 10, 1});
    auto* wallJournal = wall->AddComponent<ContactJournal>();
    GameObject* car = Place(*world, "Car", {0, 0, 0});
    car->AddComponent<ContactJournal>();
    Rigidbody* rb = Body(car, false);
    GameObject* bumper = Box(*world, "Bumper", {0, 0, 1});
    bumper->AddComponent<ContactJournal>();
    bumper->transform().SetParent(&car->transform());
    rb->SetVelocity({0, 0, 5});
    ASSERT_TRUE(world->RunUntil([] { return Count("Car.CollisionEnter:Wall") == 1; }, 2));

    EXPECT_EQ(Count("Bumper.CollisionEnter:Wall"), 1);
    EXPECT_EQ(Count("Wall.CollisionEnter:Bumper"), 1);
    EXPECT_EQ(wallJournal->lastEnter.collider.Get(), bumper->GetComponent<Collider>());
    EXPECT_EQ(wallJournal->lastEnter.rigidbody.Get(), rb);
    // transform is that of the body, though the journal line above shows gameObject to be the
    // bumper. Code that wants the part that was hit must not take it from transform.
    EXPECT_EQ(wallJournal->lastEnter.transform.Get(), &car->transform());
    // Still the speed before the impact, while the car's own velocity, read at the same moment,
    // has already been cut.
    EXPECT_NEAR(wallJournal->lastEnter.relativeVelocity.z, 5, 0.2f);
    EXPECT_LT(rb->velocity().z, 1) << "the wall stopped the car";
}

TEST_F(PhysicsContactTest, TheLayerMatrixLetsLayersPassThroughEachOther) {
    GameObject* ground = Ground(*world);
    ground->SetLayer(9);
    ground->AddComponent<ContactJournal>();
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));

    GameObject* ghost = Ball(*world, "Ghost", {0, 1, 0});
    ghost->SetLayer(8);
    Body(ghost);
    GameObject* rock = Ball(*world, "Rock", {3, 1, 0});
    Body(rock);
    world->RunFor(1.5f);
    EXPECT_LT(ghost->transform().position().y, -2) << "fell through";
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(Count("Ground.CollisionEnter:Ghost"), 0);
    EXPECT_EQ(Count("Ground.CollisionEnter:Rock"), 1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1 << 9)) << "queries use masks, not the matrix";

    // A layer changed at run time takes effect at the next step.
    rock->SetLayer(8);
    // The rock lies at rest on the ground here; the change must both end the contact and let it
    // fall again.
    world->RunFor(1);
    EXPECT_LT(rock->transform().position().y, -1);
    EXPECT_EQ(Count("Ground.CollisionExit:Rock"), 1);

    Physics::IgnoreLayerCollision(9, 8, false);
    GameObject* late = Ball(*world, "Late", {-3, 1, 0});
    late->SetLayer(8);
    Body(late);
    world->RunFor(1.5f);
    EXPECT_NEAR(late->transform().position().y, 0.5f, 0.05f);

    LogCapture log;
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_EQ(log.Count("layer 40 is outside 0..31"), 1);
}
