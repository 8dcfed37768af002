#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/Joint.h"

using namespace engine;
using namespace physicstest;

namespace {

// A kinematic upper part and a dynamic lower part hanging from it by a joint
// at the lower part's origin (2 m up), its capsule pointing down.
struct Limb {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    GameObject* upper = Box(*world, "Upper", {0, 2.25f, 0}, {0.2f, 0.5f, 0.2f});
    GameObject* lower = Place(*world, "Lower", {0, 2, 0});
    Rigidbody* upperBody = nullptr;
    Rigidbody* lowerBody = nullptr;
    Joint* joint = nullptr;

    Limb(JointType type, bool gravity = true) {
        upperBody = Body(upper);
        upperBody->SetKinematic(true);
        auto* capsule = lower->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.05f);
        capsule->SetHeight(0.5f);
        capsule->SetCenter({0, -0.25f, 0});
        lowerBody = Body(lower, gravity);
        lowerBody->SetMass(2);
        joint = lower->AddComponent<Joint>();
        joint->connectedBody = Ref<Rigidbody>(upperBody);
        joint->jointType = type;
        joint->axis = type == JointType::Hinge ? Vector3(1, 0, 0) : Vector3(0, -1, 0);
        joint->lowerLimit = 0;
        joint->upperLimit = 90;
        joint->swingSpan1 = joint->swingSpan2 = 40;
        joint->twistSpan = 10;
        world->Step();  // Start: the rest pose is taken
    }
};

}  // namespace

struct KickCase {
    const char* what;
    JointType type;
    Vector3 spin;      // rad/s given to the lower part
    float minTravel;   // degrees it must reach (it is stopped at once against a limit)
};

class JointKickTest : public ::testing::TestWithParam<KickCase> {};

TEST_P(JointKickTest, LimitsHoldAndTheEndsStayTogether) {
    const KickCase& c = GetParam();
    Limb limb(c.type);
    limb.lowerBody->SetAngularVelocity(c.spin);
    float worstSeparation = 0, widest = 0;
    for (int i = 0; i < 150; ++i) {
        FixedStep(*limb.world);
        JointState s = limb.joint->State();
        ASSERT_TRUE(s.active) << c.what;
        worstSeparation = std::max(worstSeparation, s.separation);
        widest = std::max({widest, std::fabs(s.angle), s.swing, std::fabs(s.twist)});
        EXPECT_TRUE(limb.joint->WithinLimits(8)) << c.what << " step " << i << ": angle " << s.angle << ", swing "
                                                 << s.swing << ", twist " << s.twist;
    }
    EXPECT_LT(worstSeparation, 0.03f) << c.what;
    EXPECT_GE(widest, c.minTravel) << c.what << ": the kick did move the part";
    EXPECT_TRUE(limb.joint->WithinLimits(2)) << c.what << ": settled inside";
}

INSTANTIATE_TEST_SUITE_P(Kicks, JointKickTest,
                         ::testing::Values(KickCase{"HingePastItsUpperLimit", JointType::Hinge, {30, 0, 0}, 80},
                                           KickCase{"HingeIntoItsLowerLimit", JointType::Hinge, {-12, 0, 0}, 0},
                                           KickCase{"ConeSwungSideways", JointType::ConeTwist, {0, 0, 12}, 30},
                                           KickCase{"ConeTwisted", JointType::ConeTwist, {0, 12, 0}, 8}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST(JointTest, AnglesCountFromRestWithTheRightHandRule) {
    struct Case {
        JointType type;
        Vector3 euler;  // applied to the lower part after rest
        float angle, swing, twist;
    };
    const Case cases[] = {{JointType::Hinge, {30, 0, 0}, 30, 0, 0},
                          {JointType::Hinge, {-20, 0, 0}, -20, 0, 0},
                          {JointType::ConeTwist, {0, 0, 25}, 0, 25, 0},
                          {JointType::ConeTwist, {0, -8, 0}, 0, 0, 8}};  // twist about the joint's axis, (0, -1, 0)
    for (const Case& c : cases) {
        Limb limb(c.type, false);
        limb.joint->lowerLimit = -90;
        limb.lower->transform().SetRotation(math::Euler(c.euler));
        FixedStep(*limb.world);
        JointState s = limb.joint->State();
        ASSERT_TRUE(s.active);
        EXPECT_NEAR(s.angle, c.angle, 1.5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(s.swing, c.swing, 1.5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(s.twist, c.twist, 1.5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(JointTest, HoldsOnlyWhileOneEndIsDynamicAndLetsGoWhenDisabled) {
    Limb limb(JointType::Hinge);
    limb.lowerBody->SetKinematic(true);
    FixedStep(*limb.world);
    EXPECT_FALSE(limb.joint->State().active) << "two kinematic ends need no constraint";
    limb.lowerBody->SetKinematic(false);
    limb.world->RunFor(0.5f);
    EXPECT_TRUE(limb.joint->State().active);
    EXPECT_NEAR(limb.lower->transform().position().y, 2, 0.02f) << "hangs from the upper part";
    limb.joint->SetEnabled(false);
    EXPECT_FALSE(limb.joint->State().active);
    limb.world->RunFor(0.5f);
    EXPECT_LT(limb.lower->transform().position().y, 1.0f) << "falls once let go";
    limb.joint->SetEnabled(true);
    limb.world->Destroy(limb.upper);
    limb.world->RunFor(0.1f);
    EXPECT_FALSE(limb.joint->State().active) << "the other end gone, the joint is gone";
}

// Each body's change reaches its own joints, whatever order the ends came in:
// a joint enabled before its body exists and before its connected body is set
// still holds once both are there, and goes on holding through rebuilds of
// either end.
TEST(JointTest, BuildsWhicheverEndComesLastAndHoldsThroughRebuilds) {
    Limb other(JointType::Hinge);
    World& world = *other.world;
    GameObject* upper = Box(world, "Upper2", {3, 2.25f, 0}, {0.2f, 0.5f, 0.2f});
    GameObject* lower = Box(world, "Lower2", {3, 1.75f, 0}, {0.1f, 0.5f, 0.1f});
    auto* joint = lower->AddComponent<Joint>();
    joint->jointType = JointType::Hinge;
    joint->axis = {1, 0, 0};
    joint->anchor = {0, 0.25f, 0};
    FixedStep(world);
    EXPECT_FALSE(joint->State().active) << "no bodies yet";
    Rigidbody* upperBody = Body(upper);
    upperBody->SetKinematic(true);
    joint->connectedBody = Ref<Rigidbody>(upperBody);
    Rigidbody* lowerBody = Body(lower);
    world.RunFor(0.5f);
    ASSERT_TRUE(joint->State().active);
    EXPECT_NEAR(lower->transform().position().y, 1.75f, 0.05f) << "hangs from the upper part";

    lowerBody->SetMass(5);              // own end rebuilt
    other.upperBody->SetKinematic(true);  // connected end rebuilt
    other.lowerBody->SetMass(3);
    world.RunFor(0.5f);
    EXPECT_TRUE(joint->State().active);
    EXPECT_TRUE(other.joint->State().active);
    EXPECT_NEAR(lower->transform().position().y, 1.75f, 0.05f);
    EXPECT_NEAR(other.lower->transform().position().y, 2, 0.05f);
}
