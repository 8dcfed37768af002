#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Skeleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Root (Animator "PoseTest") > Figure (Skeleton) > Pelvis > {Spine > Arm, Leg};
// the test clips pose the legs and arms with constant rotations about X.
struct Rig {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    GameObject* root = world->CreateGameObject("Root");
    Animator* animator = nullptr;
    Skeleton* skeleton = nullptr;
    Transform *pelvis = nullptr, *spine = nullptr, *arm = nullptr, *leg = nullptr;

    explicit Rig(bool drawn = true) {
        animator = root->AddComponent<Animator>();
        animator->SetController("PoseTest");
        GameObject* figure = Child("Figure", root->transform(), {0, 0, 0});
        skeleton = figure->AddComponent<Skeleton>();
        pelvis = &Child("Pelvis", figure->transform(), {0, 1, 0})->transform();
        spine = &Child("Spine", *pelvis, {0, 0.2f, 0})->transform();
        arm = &Child("Arm", *spine, {0.2f, 0.3f, 0})->transform();
        leg = &Child("Leg", *pelvis, {0.1f, -0.1f, 0})->transform();
        PoseView view;
        view.drawn = drawn;
        world->System<AnimationSystem>().SetPoseView(view);
    }
    GameObject* Child(const char* name, Transform& parent, const Vector3& at) {
        GameObject* o = world->CreateGameObject(name);
        o->transform().SetParent(&parent, false);
        o->transform().SetLocalPosition(at);
        return o;
    }
    static float Pitch(const Transform& t) { return math::EulerAngles(t.localRotation()).x; }
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
    float LegPitch() const { return Signed(Pitch(*leg)); }
    float ArmPitch() const { return Signed(Pitch(*arm)); }
};

}  // namespace

TEST(SkeletonTest, AMaskedUpperBodyLayerLeavesTheBaseLayersLegsAlone) {
    Rig rig;
    rig.animator->Play("Back", 0);
    rig.world->Step();
    EXPECT_NEAR(rig.LegPitch(), 40, 0.1f);
    EXPECT_NEAR(rig.ArmPitch(), 10, 0.1f);
    rig.animator->SetLayerWeight(1, 1);
    rig.world->Step();
    EXPECT_NEAR(rig.LegPitch(), 40, 0.1f) << "the legs keep walking";
    EXPECT_NEAR(rig.ArmPitch(), -90, 0.1f) << "the arm aims";
    EXPECT_NEAR(Rig::Signed(math::EulerAngles(rig.spine->localRotation()).y), 20, 0.1f);
    rig.animator->SetLayerWeight(1, 0.5f);
    rig.world->Step();
    EXPECT_NEAR(rig.ArmPitch(), -40, 0.1f) << "half weight, half way";
    EXPECT_NEAR(rig.LegPitch(), 40, 0.1f);
}

TEST(SkeletonTest, ACrossFadeAtHalfProgressSitsHalfwayBetweenTheTwoPoses) {
    Rig rig;
    rig.animator->Play("Back", 0);
    rig.world->Step();
    rig.animator->CrossFadeInFixedTime("Front", 1.0f, 0);
    rig.world->RunFor(0.5f - rig.world->clock.deltaTime * 0.5f);
    ASSERT_TRUE(rig.animator->IsInTransition(0));
    float progress = rig.animator->LayerPlayback(0).blend;
    EXPECT_NEAR(progress, 0.5f, 0.02f);
    EXPECT_NEAR(rig.LegPitch(), 40 - 80 * progress, 0.1f);
    rig.world->RunFor(0.6f);
    EXPECT_NEAR(rig.LegPitch(), -40, 0.1f) << "the blend ends on the new pose";
}

TEST(SkeletonTest, ABlendStateMixesItsClipsByItsParameter) {
    Rig rig;
    for (float speed : {0.0f, 0.25f, 1.0f, 3.0f}) {
        rig.animator->SetFloat("Speed", speed);
        rig.world->Step();
        EXPECT_NEAR(rig.LegPitch(), 40 - 80 * std::min(speed, 1.0f), 0.1f) << speed;
    }
}

TEST(SkeletonTest, AHitReactionAddsOverTheLayersPoseAndLowersTheHips) {
    Rig rig;
    rig.animator->Play("Flinch", 0, 0.5f);
    rig.world->Step();
    EXPECT_NEAR(rig.LegPitch(), 40, 0.1f) << "the default state's pose goes on beneath";
    EXPECT_NEAR(Rig::Signed(Rig::Pitch(*rig.spine)), 30, 0.5f);
    EXPECT_NEAR(rig.pelvis->localPosition().y, 0.9f, 1e-3f);
}

TEST(SkeletonTest, FiguresOutOfViewAreNotPosedAndTheStatesRunTheSame) {
    Rig hidden(false), shown(true);
    for (Rig* rig : {&hidden, &shown}) {
        rig->animator->SetFloat("Speed", 0.7f);
        rig->world->RunFor(1.0f);
    }
    EXPECT_EQ(hidden.skeleton->posesWritten(), 0u);
    EXPECT_GT(shown.skeleton->posesWritten(), 50u);
    EXPECT_FLOAT_EQ(hidden.LegPitch(), 0) << "left at rest";
    AnimatorStateInfo a = hidden.animator->GetCurrentAnimatorStateInfo(0), b = shown.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(a.name, b.name);
    EXPECT_FLOAT_EQ(a.normalizedTime, b.normalizedTime);
}

TEST(SkeletonTest, AfterTheRagdollThePoseBlendsBackToTheAnimation) {
    Rig rig;
    auto* body = rig.pelvis->gameObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    rig.animator->Play("Back", 0);
    rig.world->Step();
    rig.world->Step();  // the skeleton found the hips' body
    body->SetKinematic(false);
    rig.world->Step();
    ASSERT_TRUE(rig.skeleton->IsRagdolled());
    uint64_t before = rig.skeleton->posesWritten();
    rig.leg->SetLocalRotation(math::Euler({-60, 0, 0}));
    rig.pelvis->SetLocalPosition({0, 0.2f, 0.5f});
    rig.world->Step();
    EXPECT_EQ(rig.skeleton->posesWritten(), before) << "physics poses a ragdoll";
    body->SetKinematic(true);
    rig.world->Step();
    EXPECT_TRUE(rig.skeleton->IsGettingUp());
    EXPECT_LT(rig.LegPitch(), -40) << "starts from where the leg lay";
    rig.world->RunFor(rig.skeleton->getUpTime);
    EXPECT_FALSE(rig.skeleton->IsGettingUp());
    EXPECT_NEAR(rig.LegPitch(), 40, 0.1f);
    EXPECT_NEAR(glm::length(rig.pelvis->localPosition() - Vector3(0, 1, 0)), 0, 1e-4f) << "standing again";
}
