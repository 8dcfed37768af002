#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/aimsolver/AimSolver.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Arm {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    AimSolver* ik = nullptr;
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* muzzle = nullptr;
    Transform* target = nullptr;

    Arm() {
        GameObject* body = world->CreateGameObject("Body");
        auto child = [&](const char* name, Transform* parent, Vector3 local) {
            GameObject* o = world->CreateGameObject(name);
            o->transform().SetParent(parent, false);
            o->transform().SetLocalPosition(local);
            return &o->transform();
        };
        shoulder = child("Shoulder", &body->transform(), {0.3f, 1.4f, 0});
        elbow = child("Elbow", shoulder, {0, 0, 0.3f});
        muzzle = child("Muzzle", elbow, {0, 0, 0.3f});
        target = &world->CreateGameObject("Target")->transform();
        target->SetPosition({5, 3, 4});
        ik = body->AddComponent<AimSolver>();
        ik->aimTransform = muzzle;
        ik->target = target;
        ik->bones = {Ref<Transform>(shoulder), Ref<Transform>(elbow)};
    }
};

TEST(AimSolverTest, FullWeightPointsTheAimAxisAtTheTargetWithoutDrifting) {
    Arm a;
    float before = a.ik->AimError();
    EXPECT_GT(before, 30);
    a.world->Step();
    EXPECT_LT(a.ik->AimError(), 0.5f);
    Quaternion solved = a.shoulder->localRotation();
    a.world->RunFrames(30);
    EXPECT_LT(math::Angle(a.shoulder->localRotation(), solved), 0.01f) << "solves from rest, never accumulates";

    a.target->SetPosition({-4, 1, 6});
    a.world->Step();
    EXPECT_LT(a.ik->AimError(), 0.5f) << "follows a moving target";
}

TEST(AimSolverTest, WeightBlendsAndDisablingRestoresTheRestPose) {
    Arm a;
    float before = a.ik->AimError();
    a.ik->SetPositionWeight(0.5f);
    a.world->Step();
    EXPECT_NEAR(a.ik->AimError(), before * 0.5f, 2) << "half way";

    a.ik->SetPositionWeight(0);
    a.world->Step();
    EXPECT_NEAR(a.ik->AimError(), before, 1e-2f) << "weight 0 leaves the rest pose";

    a.ik->SetPositionWeight(1);
    a.world->Step();
    a.ik->SetEnabled(false);
    EXPECT_NEAR(a.ik->AimError(), before, 1e-2f);
    EXPECT_LT(math::Angle(a.elbow->localRotation(), math::Identity()), 1e-3f);
}

TEST(AimSolverTest, WithoutBonesTheAimTransformTurnsAndMissingPartsDoNothing) {
    Arm a;
    a.ik->bones.clear();
    a.world->Step();
    EXPECT_LT(a.ik->AimError(), 0.5f);
    a.ik->target.Reset();
    a.world->Step();
    EXPECT_LT(math::Angle(a.muzzle->localRotation(), math::Identity()), 1e-3f) << "no target: rest pose";
}

}  // namespace

TEST(AimSolverTest, ABonePosedByAnimationIsBentFromItsNewPoseAndNotPutBack) {
    Arm a;
    a.ik->SetPositionWeight(0);
    a.world->Step();
    a.ik->SetPositionWeight(1);
    a.world->Step();
    ASSERT_LT(a.ik->AimError(), 0.5f);
    // An animation writes the elbow after the solve, as a Skeleton does each frame.
    Quaternion animated = math::Euler({0, 40, 0});
    a.elbow->SetLocalRotation(animated);
    a.ik->SetPositionWeight(0);
    a.world->Step();
    EXPECT_LT(math::Angle(a.elbow->localRotation(), animated), 0.01f) << "the animated pose stays";
    a.ik->SetEnabled(false);
    EXPECT_LT(math::Angle(a.elbow->localRotation(), animated), 0.01f);
}
