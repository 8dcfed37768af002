#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Skeleton.h"
#include "platform/physics/Ragdoll.h"

using namespace playertest;

namespace {

struct DrawnPlayer {
    PlayerScene s = MakePlayerScene();
    Skeleton& skeleton() { return *s.player->GetComponentInChildren<Skeleton>(); }
    Transform& hips() { return *skeleton().Bone("Pelvis"); }
    Transform& thigh() { return *skeleton().Bone("RightThigh"); }
    DrawnPlayer() {
        PoseView view;
        view.drawn = true;
        s.world->System<AnimationSystem>().SetPoseView(view);
    }
    // How far the right thigh swings over `seconds` (degrees between its extremes).
    float ThighSwing(float seconds) {
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            s.world->Step();
            float pitch = math::EulerAngles(thigh().localRotation()).x;
            if (pitch > 180) pitch -= 360;
            lowest = std::min(lowest, pitch);
            highest = std::max(highest, pitch);
        }
        return highest - lowest;
    }
};

}  // namespace

TEST(PlayerFigureTest, TheFigureWalksFallsAsOneBodyAndARevivedPlayerStandsAndWalksAgain) {
    DrawnPlayer p;
    Vector3 standing = p.hips().localPosition();
    EXPECT_LT(p.ThighSwing(0.5f), 10) << "standing still, the legs barely move";
    p.s.input().SetAxis("Joystick Move Y", 0.5f);
    EXPECT_GT(p.ThighSwing(1.0f), 25) << "walking swings the legs";
    p.s.input().SetAxis("Joystick Move Y", 0);

    p.s.health().TakeDamage(500, 0);
    p.s.world->RunFor(3);
    Ragdoll& ragdoll = *p.s.player->GetComponentInChildren<Ragdoll>();
    ASSERT_TRUE(ragdoll.IsRagdolled());
    EXPECT_LT(p.hips().position().y, p.s.position().y + 0.4f) << "lying on the ground";
    for (Rigidbody* part : ragdoll.Parts())
        EXPECT_LT(glm::length(part->transform().position() - p.hips().position()), 1.2f)
            << part->gameObject().name << " stays with the body";

    p.s.health().Revive();
    p.s.world->RunFor(p.skeleton().getUpTime + 0.2f);
    EXPECT_FALSE(ragdoll.IsRagdolled());
    EXPECT_FALSE(p.skeleton().IsGettingUp());
    EXPECT_LT(glm::length(p.hips().localPosition() - standing), 0.05f) << "standing again";
    Vector3 start = p.s.position();
    p.s.input().SetAxis("Joystick Move Y", 0.5f);
    EXPECT_GT(p.ThighSwing(1.0f), 25) << "and walking";
    EXPECT_GT(glm::length(p.s.position() - start), 1.0f);
}

// The dash only speeds the animator up; the legs show it by blending past Run
// into Sprint, with no change of state.
TEST(PlayerFigureTest, ADashingPlayerSprintsWithLongerStridesThanARun) {
    DrawnPlayer p;
    Animator& animator = *p.s.player->GetComponent<Animator>();
    p.s.input().SetAxis("Joystick Move Y", 1);
    p.s.world->RunFor(1.5f);
    const float run = p.ThighSwing(1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    p.s.input().HoldButton("Dash");
    p.s.world->RunFor(1.0f);
    const float sprint = p.ThighSwing(1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_GT(sprint, run + 12) << "run " << run << ", sprint " << sprint;
}
