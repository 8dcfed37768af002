#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

TEST(RigidbodyTest, DynamicBodiesFallAndWriteTheirPoseBack) {
    auto world = testing_support::MakeWorld();
    Ground(*world);
    GameObject* crate = Box(*world, "Crate", {0, 3, 0});
    Rigidbody* rb = Body(crate);
    GameObject* floater = Box(*world, "Floater", {5, 3, 0});
    Body(floater, false);
    world->RunFor(0.5f);
    // Half of g times t squared: 0.5 * 9.81 * 0.25 is about 1.23, so the crate is near y = 1.77.
    // The tolerance leaves room for the error of moving in steps.
    EXPECT_NEAR(crate->transform().position().y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.1f);
    EXPECT_NEAR(floater->transform().position().y, 3, 1e-4f) << "no gravity, no fall";
    world->RunFor(1.5f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "rests on the ground";
}

struct ForceCase {
    const char* what;
    ForceMode mode;
    float amount;
    float expectedSpeed;  // after one 0.02 s step, mass 2
};

class RigidbodyForceTest : public ::testing::TestWithParam<ForceCase> {};

// The first step turns the request into speed. The second must leave it unchanged: a force of 100
// that stayed on would bring the speed from 1 to 2.
TEST_P(RigidbodyForceTest, ForceModesChangeVelocityAsDocumented) {
    const ForceCase& c = GetParam();
    auto world = testing_support::MakeWorld();
    Rigidbody* rb = Body(Ball(*world, "Ball", {0, 0, 0}), false);
    rb->SetMass(2);
    rb->AddForce({c.amount, 0, 0}, c.mode);
    FixedStep(*world);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << c.what;
    FixedStep(*world);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << c.what << ": forces last one step";
}

// With mass 2 and a step of 0.02 s: impulse 4 / 2 = 2; velocity change 4; force 100 * 0.02 / 2 =
// 1; acceleration 100 * 0.02 = 2. The mass counts for impulse and force alone.
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceTest,
                         ::testing::Values(ForceCase{"impulse", ForceMode::Impulse, 4, 2},
                                           ForceCase{"velocity change", ForceMode::VelocityChange, 4, 4},
                                           ForceCase{"force", ForceMode::Force, 100, 1},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 100, 2}));

TEST(RigidbodyTest, TorqueFrozenAxesAndOffCentreImpulses) {
    auto world = testing_support::MakeWorld();
    Rigidbody* spinner = Body(Box(*world, "Spinner", {0, 0, 0}), false);
    spinner->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    FixedStep(*world);
    EXPECT_NEAR(spinner->angularVelocity().y, 3, 1e-2f);

    Rigidbody* upright = Body(Box(*world, "Upright", {5, 0, 0}), false);
    upright->SetFreezeRotation(true);
    // The push acts 0.5 m beside the centre and would turn the box about y. With rotation frozen,
    // what is left is the straight motion: 4 / 1 kg = 4 m/s.
    upright->AddForceAtPosition({0, 0, 4}, {5.5f, 0, 0}, ForceMode::Impulse);
    FixedStep(*world);
    EXPECT_NEAR(upright->velocity().z, 4, 1e-3f);
    ExpectNear(upright->angularVelocity(), {0, 0, 0});
    EXPECT_NEAR(math::Angle(upright->transform().rotation(), math::Identity()), 0, 1e-3f);

    upright->SetConstraints(RigidbodyConstraints::FreezePositionZ);
    // Read before any step: setting the constraint clears the speed along z. The push after it
    // shows that the speed is not built up again either.
    EXPECT_NEAR(upright->velocity().z, 0, 1e-4f) << "a frozen axis stops at once";
    upright->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    FixedStep(*world);
    EXPECT_NEAR(upright->velocity().z, 0, 1e-4f);
}

TEST(RigidbodyTest, KinematicBodiesIgnoreForcesAndCanBeSwitchedBack) {
    auto world = testing_support::MakeWorld();
    Ground(*world);
    GameObject* crate = Box(*world, "Crate", {0, 3, 0});
    Rigidbody* rb = Body(crate);
    rb->SetKinematic(true);
    rb->AddForce({0, 0, 50}, ForceMode::Impulse);
    world->RunFor(0.5f);
    ExpectNear(crate->transform().position(), {0, 3, 0});

    rb->SetKinematic(false);
    world->RunFor(0.4f);
    EXPECT_LT(crate->transform().position().y, 2.5f);
    rb->SetKinematic(true);
    float heldAt = crate->transform().position().y;
    world->RunFor(0.5f);
    EXPECT_NEAR(crate->transform().position().y, heldAt, 1e-4f);
    // Shows that the crate was held in mid-air; on the ground it would keep its height of 0.5
    // without being kinematic.
    EXPECT_GT(heldAt, 0.6f);
}

TEST(RigidbodyTest, KinematicChildFollowsItsMovingParentAndSweepsWithMovePosition) {
    auto world = testing_support::MakeWorld();
    // A player seated in a moving car: kinematic, parented to the seat.
    GameObject* car = Box(*world, "Car", {0, 1, 0}, {2, 1, 4});
    Rigidbody* carBody = Body(car, false);
    GameObject* player = Place(*world, "Player", {0, 5, -20});
    player->AddComponent<CapsuleCollider>();
    Rigidbody* playerBody = Body(player);
    playerBody->SetKinematic(true);
    // With false the world place is not kept, and the local position set next decides alone: 1 +
    // 2.5 = 3.5 in the world, 1 m clear of the car's roof.
    player->transform().SetParent(&car->transform(), false);
    player->transform().SetLocalPosition({0, 2.5f, 0});
    carBody->SetVelocity({10, 0, 0});
    world->RunFor(1);

    float carX = car->transform().position().x;
    EXPECT_NEAR(carX, 10, 0.1f);
    ExpectNear(player->transform().position(), {carX, 3.5f, 0}, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({carX, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Player") << "the simulated capsule came along";
    // The default capsule reaches 1 m above its centre: 3.5 + 1 = 4.5.
    EXPECT_NEAR(hit.distance, 10 - 4.5f, 1e-2f);

    // MovePosition sweeps a kinematic body there during the step and pushes what it meets.
    GameObject* pusher = Box(*world, "Pusher", {0, 0, 50});
    Rigidbody* pusherBody = Body(pusher);
    pusherBody->SetKinematic(true);
    Rigidbody* ball = Body(Ball(*world, "Ball", {0, 0, 51.2f}), false);
    // Each step gets its own target, 0.05 m further on, and 0.05 m in 0.02 s is 2.5 m/s. The
    // pusher's front starts at 50.5 and the ball's back at 50.7, so they meet after about four
    // steps and the others push.
    for (int i = 1; i <= 10; ++i) {
        pusherBody->MovePosition({0, 0, 50 + 0.05f * static_cast<float>(i)});
        FixedStep(*world);
    }
    EXPECT_NEAR(pusher->transform().position().z, 50.5f, 1e-4f);
    EXPECT_NEAR(pusherBody->velocity().z, 2.5f, 1e-2f);
    EXPECT_GT(ball->velocity().z, 1) << "pushed along";
}

// A kinematic body with no collider (a figure's bone while alive) is kept out
// of the simulation's per-step work, yet behaves as any kinematic body: it
// sweeps with MovePosition, reports the move's velocity and none after a
// teleport, and collides again the moment a collider is enabled on it.
TEST(RigidbodyTest, KinematicBodyWithoutColliderMovesAndCollidesOnceGivenOne) {
    auto world = testing_support::MakeWorld();
    GameObject* bone = Place(*world, "Bone", {0, 0, 0});
    Rigidbody* body = Body(bone, false);
    body->SetKinematic(true);
    for (int i = 1; i <= 5; ++i) {
        body->MovePosition({0.1f * static_cast<float>(i), 0, 0});
        FixedStep(*world);
    }
    EXPECT_NEAR(bone->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0.1f / world->clock.fixedDeltaTime, 1e-2f);
    bone->transform().SetPosition({0, 0, 0});
    FixedStep(*world);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f) << "a teleport leaves no velocity";

    auto* box = bone->AddComponent<BoxCollider>();
    box->SetSize({2, 0.2f, 2});
    Rigidbody* ball = Body(Ball(*world, "Ball", {0, 1.5f, 0}));
    world->RunFor(1);
    EXPECT_NEAR(ball->transform().position().y, 0.6f, 0.05f) << "rests on the bone's new collider";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.8f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
}

// Such a body is not re-placed at every move of its object (a seated
// driver's bones ride the car and its animation every frame), yet whatever
// reads it or joins it to the simulation finds it where its object stands.
TEST(RigidbodyTest, KinematicBodyWithoutColliderIsWhereItsObjectIsWhenReadOrJoined) {
    auto world = testing_support::MakeWorld();
    GameObject* car = Place(*world, "Car", {0, 0, 0});
    GameObject* bone = Place(*world, "Bone", {0, 1, 0});
    bone->transform().SetParent(&car->transform());
    Rigidbody* bodyOfBone = Body(bone, false);
    bodyOfBone->SetKinematic(true);
    FixedStep(*world);

    car->transform().SetPosition({3, 0, 0});
    ExpectNear(bodyOfBone->position(), {3, 1, 0});
    car->transform().SetPosition({6, 0, 0});
    FixedStep(*world);
    bone->transform().SetLocalPosition({0, 2, 0});
    ExpectNear(bodyOfBone->position(), {6, 2, 0});

    // Moved again, then a ball is hung from it by a joint: the ball stays by
    // the bone, as it would not were the bone's body left where it was read.
    car->transform().SetPosition({-4, 0, 0});
    GameObject* weight = Ball(*world, "Weight", {-4, 1, 0}, 0.2f);
    Body(weight);
    auto* joint = weight->AddComponent<Joint>();
    joint->connectedBody = Ref<Rigidbody>(bodyOfBone);
    joint->jointType = JointType::ConeTwist;
    joint->anchor = Vector3(0, 1, 0);
    world->RunFor(0.5f);
    ASSERT_TRUE(joint->State().active);
    EXPECT_LT(joint->State().separation, 0.05f);
    EXPECT_LT(glm::length(weight->transform().position() - Vector3(-4, 1, 0)), 0.3f);

    // Moved after joining: it sweeps along, its joint with it.
    car->transform().SetPosition({-2, 0, 0});
    world->RunFor(1);
    EXPECT_LT(joint->State().separation, 0.05f);
    EXPECT_LT(glm::length(weight->transform().position() - Vector3(-2, 1, 0)), 0.3f);
}

TEST(RigidbodyTest, BodiesAddedOrRemovedAtRunTimeTakeOverTheirColliders) {
    auto world = testing_support::MakeWorld();
    GameObject* post = Box(*world, "PostBox", {0, 0, 5});
    auto* collider = post->GetComponent<Collider>();
    world->Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    // "Give it a rigid body if it has none, then push it."
    Rigidbody* rb = post->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->AddForce({0, 0, 10}, ForceMode::Impulse);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    // No step has run since the body was added: the impulse of 10 on 1 kg shows at once, and so
    // does the link from the collider.
    EXPECT_NEAR(rb->velocity().z, 10, 1e-3f);
    world->RunFor(0.5f);
    EXPECT_NEAR(post->transform().position().z, 10, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody.Get(), rb);

    // A static collider put under the moving body joins it.
    GameObject* sign = Box(*world, "Sign", post->transform().position() + Vector3(0, 2, 0));
    sign->transform().SetParent(&post->transform());
    world->RunFor(0.2f);
    EXPECT_NEAR(sign->transform().position().z, post->transform().position().z, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(sign->transform().position() + Vector3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Sign");
    EXPECT_EQ(hit.rigidbody.Get(), rb);

    // Without its body the collider is static again and stays where it is.
    world->Destroy(rb);
    world->Step();
    // Read after Step, as Destroy is carried out at the end of the frame and the body may still
    // move until then.
    float z = post->transform().position().z;
    world->RunFor(0.5f);
    EXPECT_NEAR(post->transform().position().z, z, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

TEST(RigidbodyTest, ExplosionsPushAwayWithFallOffAndNothingBeyondTheRadius) {
    auto world = testing_support::MakeWorld();
    Rigidbody* near = Body(Ball(*world, "Near", {2.5f, 0, 0}), false);
    Rigidbody* edge = Body(Ball(*world, "Edge", {0, 0, 4.5f}), false);
    Rigidbody* far = Body(Ball(*world, "Far", {-8, 0, 0}), false);
    // The strength falls off as 1 - distance / radius, with the distance taken to the bounds: 10 *
    // (1 - 2 / 5) = 6 at 2 m and 10 * (1 - 4 / 5) = 2 at 4 m. The velocities show it without a
    // step.
    for (Rigidbody* rb : {near, edge, far}) rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    // Distances to the bounds: 2 m (falloff 0.6), 4 m (0.2), 7.5 m (none).
    ExpectNear(near->velocity(), {6, 0, 0});
    ExpectNear(edge->velocity(), {0, 0, 2});
    ExpectNear(far->velocity(), {0, 0, 0});

    Rigidbody* lifted = Body(Ball(*world, "Lifted", {0, 0, -2}), false);
    lifted->AddExplosionForce(10, {0, 0, 0}, 0, 2, ForceMode::VelocityChange);
    EXPECT_GT(lifted->velocity().y, 0) << "the blast centre is lowered";
    EXPECT_NEAR(math::Length(lifted->velocity()), 10, 1e-3f) << "radius 0: no fall-off";
}

TEST(RigidbodyTest, SleepAndWakeUp) {
    auto world = testing_support::MakeWorld();
    Ground(*world);
    GameObject* crate = Box(*world, "Crate", {0, 0.5f, 0});
    Rigidbody* rb = Body(crate);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_TRUE(world->RunUntil([&] { return rb->IsSleeping(); }, 10)) << "settles to sleep by itself";
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    world->RunFor(0.2f);
    // 0.5 + 5 * 0.2 - 0.5 * 9.81 * 0.04 is about 1.3: the push that woke the crate was not lost.
    EXPECT_GT(crate->transform().position().y, 0.6f);
}

TEST(RigidbodyTest, SolidCollidersOfChildrenFormOneBodyAroundItsCentreOfMass) {
    auto world = testing_support::MakeWorld();
    GameObject* dumbbell = Place(*world, "Dumbbell", {0, 0, 0});
    Rigidbody* rb = Body(dumbbell, false);
    GameObject* left = Ball(*world, "Left", {-1, 0, 0});
    GameObject* right = Ball(*world, "Right", {2, 0, 0}, 0.5f);
    left->transform().SetParent(&dumbbell->transform());
    right->transform().SetParent(&dumbbell->transform());
    // Two balls of one size weigh the same, so the centre is midway: (-1 + 2) / 2 = 0.5, and not
    // at the object's own origin.
    ExpectNear(rb->worldCenterOfMass(), {0.5f, 0, 0});
    // A push through the centre of mass moves without turning.
    rb->AddForceAtPosition({0, 0, 2}, {0.5f, 0, 0}, ForceMode::Impulse);
    world->RunFor(0.5f);
    EXPECT_NEAR(math::Length(rb->angularVelocity()), 0, 1e-4f);
    ExpectNear(right->transform().position(), {2, 0, 1}, 0.05f);
    // A push at one end turns it about that centre.
    rb->AddForceAtPosition({0, 0, 1}, right->transform().position(), ForceMode::Impulse);
    FixedStep(*world);
    // The arm is 1.5 along x and the push goes along z; x cross z is -y, hence the sign.
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
}

TEST(RigidbodyTest, ScaleScalesTheShapes) {
    auto world = testing_support::MakeWorld();
    GameObject* ball = Ball(*world, "Ball", {0, 0, 0});
    ball->transform().SetLocalScale({2, 3, 1});
    GameObject* parent = Place(*world, "Parent", {10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* box = Box(*world, "Box", {0, 0, 0});
    box->transform().SetParent(&parent->transform(), false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The scale of 2, 3 and 1 does not make an ellipsoid; the sphere takes the 3: 0.5 * 3 = 1.5.
    EXPECT_NEAR(hit.distance, 10 - 1.5f, 1e-3f) << "a sphere scales by its largest axis";
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 10 - 1, 1e-3f);
    parent->transform().SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
    // 0.5 * 4 = 2, seen by the next ray with no step in between and no call on the child.
    EXPECT_NEAR(hit.distance, 10 - 2, 1e-3f) << "a parent's scale change reaches the child";

    LogCapture log;
    GameObject* hull = Place(*world, "Hull", {20, 0, 0});
    auto* mesh = hull->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit)) << "no vertices yet";
    EXPECT_EQ(log.Count("has no vertices"), 1);
    // The eight corners form a cube with its top at y = 1 and the ninth point stands at 3, so the
    // ray from 10 stops after 7.
    mesh->SetVertices({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1},
                       {1, 1, 1}, {0, 3, 0}});
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 7, 0.02f) << "the hull's peak";
}

TEST(RigidbodyTest, BadValuesAreLoggedAndReplacedBySafeOnes) {
    auto world = testing_support::MakeWorld();
    LogCapture log;
    GameObject* crate = Box(*world, "Crate", {0, 0, 0});
    Rigidbody* rb = Body(crate, false);
    rb->SetMass(0);
    EXPECT_EQ(log.Count("Rigidbody on 'Crate': mass 0"), 1);
    rb->AddForce({3, 0, 0}, ForceMode::Impulse);
    // An impulse of 3 gives 3 m/s only at 1 kg, which shows what replaces the mass of 0.
    EXPECT_NEAR(rb->velocity().x, 3, 1e-3f) << "simulated as 1 kg";
    rb->SetVelocity({NAN, 0, 0});
    EXPECT_NEAR(rb->velocity().x, 3, 1e-3f);
    EXPECT_EQ(log.Count("velocity is not finite"), 1);
    rb->SetDrag(-1);
    EXPECT_EQ(log.Count("drag -1"), 1);

    GameObject* ball = Place(*world, "Pebble", {0, 0, 10});
    ball->AddComponent<SphereCollider>()->SetRadius(-2);
    EXPECT_EQ(log.Count("SphereCollider on 'Pebble': radius -2"), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5, 0.01f) << "a tiny sphere stands in";

    auto* capsule = Place(*world, "Pipe", {0, 0, 20})->AddComponent<CapsuleCollider>();
    capsule->SetDirection(7);
    EXPECT_EQ(log.Count("direction 7"), 1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit));
    // An upright capsule reaches 1 above its centre; lying, it would reach 0.5 and the distance
    // would be 4.5.
    EXPECT_NEAR(hit.distance, 4, 1e-3f) << "upright, as direction 1";
}

TEST(RigidbodyTest, SameSceneSameResult) {
    // Each run makes a world of its own, which is gone before the next begins, so nothing is
    // carried over in the scene. The nudge shifts the whole pile along x.
    auto run = [](float nudge) {
        auto world = testing_support::MakeWorld();
        Ground(*world);
        std::vector<GameObject*> pile;
        for (int i = 0; i < 12; ++i) {
            float x = static_cast<float>(i % 3) * 0.6f + nudge, y = 1 + static_cast<float>(i) * 1.1f;
            GameObject* o = i % 2 ? Box(*world, "Box", {x, y, 0.1f * static_cast<float>(i)})
                                  : Ball(*world, "Ball", {x, y, 0});
            o->transform().SetRotation(math::Euler(10.0f * static_cast<float>(i), 20, 0));
            Body(o);
            pile.push_back(o);
        }
        world->RunFor(3);
        // Mixes the exact bits of position and rotation in a fixed order by xor and multiply, so a
        // difference in the last bit of one float counts, where a tolerance would hide it.
        uint64_t hash = 1469598103934665603ull;
        float lowest = 1e9f;
        for (GameObject* o : pile) {
            Vector3 p = o->transform().position();
            Quaternion q = o->transform().rotation();
            lowest = std::min(lowest, p.y);
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        // The lowest object starts at y = 1, so this fails if nothing moved and guards against
        // equal hashes from a scene at a standstill.
        EXPECT_LT(lowest, 1) << "the pile fell";
        return hash;
    };
    uint64_t first = run(0);
    EXPECT_EQ(run(0), first);
    EXPECT_NE(run(0.01f), first) << "the hash sees a change of input";
}
