/*
 * Drives the real player through scripted input and checks movement, stamina, jumping, crouching,
 * pickups, teleporting, aiming and footsteps. Each test builds its own scene, sets axes, keys or
 * buttons, lets the world run for a while and then reads the character, the animator, the body or
 * the HUD. Input that is held stays in force until it is released, so its order against the RunFor
 * calls decides what is measured. The expected values depend on the timing and tuning of the
 * character, so changing those means adjusting the run times as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestScene.h"
#include "core/Utils.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/SphereCollider.h"

using namespace playertest;

namespace {

TEST(ThirdPersonCharacterTest, StandsOnTheGroundAndWalksForwardOnRootMotion) {
    PlayerScene s = MakePlayerScene();
    EXPECT_TRUE(s.character().m_IsGrounded);
    EXPECT_NEAR(s.position().y, 0, 0.05f) << "feet on the ground";
    EXPECT_TRUE(s.body().freezeRotation()) << "rotation frozen at start";

    s.input().SetAxis("Joystick Move Y", 1);
    s.world->RunFor(2);
    EXPECT_GT(s.position().z, 5) << "root motion moves the body";
    EXPECT_NEAR(s.position().x, 0, 0.1f);
    EXPECT_GT(s.animator().GetFloat("Forward"), 0.9f);
    EXPECT_FLOAT_EQ(s.character().m_MoveSpeedMultiplier, 1.1f);
    EXPECT_TRUE(s.character().m_IsGrounded);

    s.input().SetAxis("Joystick Move Y", 0);
    // Gives the character time to come to a halt, so that the half second measured after it shows
    // only unwanted drift.
    s.world->RunFor(2);
    float stoppedAt = s.position().z;
    s.world->RunFor(0.5f);
    EXPECT_NEAR(s.position().z, stoppedAt, 0.05f) << "no stick, no motion";
}

// One setup for the stick test. expectedDirection must have length 1, because it is compared
// through a dot product.
struct RelativeCase {
    const char* what;
    bool withCamera;
    float cameraHeading;
    float playerHeading;
    Vector3 expectedDirection;
};

class MoveRelativeTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(MoveRelativeTest, StickIsReadRelativeToTheCameraOrElseThePlayer) {
    const RelativeCase& c = GetParam();
    // Capturing starts before the scene is built, because the warning about the missing camera may
    // come up while the scene settles.
    LogCapture log;
    PlayerScene s = MakePlayerScene(c.withCamera, c.cameraHeading);
    EXPECT_EQ(log.Count("no main camera found"), c.withCamera ? 0 : 1) << c.what;
    // In the camera cases the player keeps heading 0 while the camera looks elsewhere, so the
    // direction travelled tells which of the two was used.
    s.player->transform().SetRotation(math::Euler(0, c.playerHeading, 0));
    Vector3 start = s.position();
    s.input().SetAxis("Joystick Move Y", 1);
    s.world->RunFor(2);
    Vector3 travelled = s.position() - start;
    travelled.y = 0;
    EXPECT_GT(math::Length(travelled), 4) << c.what;
    // Both vectors have length 1, so 0.95 allows a deviation of about 18 degrees. That leaves room
    // for the curve walked while the player turns.
    EXPECT_GT(math::Dot(math::Normalize(travelled), c.expectedDirection), 0.95f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRelativeTest,
                         ::testing::Values(RelativeCase{"camera looking along +X", true, 90, 0, {1, 0, 0}},
                                           RelativeCase{"camera looking along -Z", true, 180, 0, {0, 0, -1}},
                                           RelativeCase{"no camera, player facing -X", false, 0, -90, {-1, 0, 0}}));

TEST(ThirdPersonCharacterTest, DashSpendsStaminaThenRestsSevenSecondsBeforeRefilling) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonCharacter& c = s.character();
    c.staminaChangeFactor = 50;  // 2 s of dashing empties it
    s.input().SetAxis("Joystick Move Y", 1);
    s.input().HoldButton("Dash");
    s.world->RunFor(1);
    EXPECT_FLOAT_EQ(c.m_MoveSpeedMultiplier, 1.4f);
    EXPECT_FLOAT_EQ(c.m_AnimSpeedMultiplier, 1.4f);
    // One second at 50 per second takes the 100 down to about 50; the tolerance covers the frames
    // at the start and end.
    EXPECT_NEAR(c.stamina, 50, 2);
    EXPECT_NEAR(s.ui->staminaBar->fillAmount(), c.stamina / 100, 0.02f);

    s.world->RunFor(1.5f);
    EXPECT_FLOAT_EQ(c.stamina, 0);
    EXPECT_FLOAT_EQ(c.m_MoveSpeedMultiplier, 1.1f) << "out of breath: normal pace";
    EXPECT_FLOAT_EQ(c.m_AnimSpeedMultiplier, 1);
    EXPECT_TRUE(c.doPlayStaminaSFX);
    float barWhileEmpty = s.ui->staminaBar->fillAmount();
    // Writes a value the game would not show at zero stamina. If it is still there after some
    // frames, nobody wrote to the bar; the real value is put back afterwards.
    s.ui->staminaBar->SetFillAmount(0.5f);
    s.world->RunFor(0.2f);
    EXPECT_FLOAT_EQ(s.ui->staminaBar->fillAmount(), 0.5f) << "dashing on empty leaves the bar alone";
    s.ui->staminaBar->SetFillAmount(barWhileEmpty);

    s.input().ReleaseButton("Dash");
    s.input().SetAxis("Joystick Move Y", 0);
    // The rest is counted from this time, so it is read when dashing ends and before more time
    // passes.
    float depleted = c.lastStaminaDepleteTime;
    // Half a second short of the seven, so no refill may have started yet.
    s.world->RunFor(6.5f);
    EXPECT_FLOAT_EQ(c.stamina, 0) << "resting";
    EXPECT_TRUE(s.animator().GetBool("Tired"));
    EXPECT_FALSE(c.doPlayStaminaSFX) << "the tired sound played once";
    EXPECT_FALSE(c.staminaRefilling);

    // Runs up to a fixed point, 8 seconds after the depletion, whatever has already elapsed. One
    // second of refilling at 50 per second then gives about 50.
    s.world->RunFor(depleted + 8 - s.world->clock.time);  // one second past the rest
    EXPECT_TRUE(c.staminaRefilling);
    EXPECT_NEAR(c.stamina, 50, 3);
    EXPECT_FALSE(s.animator().GetBool("Tired"));
    // Two more seconds would bring 100 on top of the 50, so reaching exactly 100 proves the cap.
    s.world->RunFor(2);
    EXPECT_FLOAT_EQ(c.stamina, 100) << "capped";
    EXPECT_FALSE(c.staminaRefilling);
}

// This dash does not empty the stamina, so no depletion has started a rest. The tired flag follows
// the world clock instead of the end of the dash.
TEST(ThirdPersonCharacterTest, AShortDashInTheFirstSevenSecondsShowsTiredUntilSevenSeconds) {
    PlayerScene s = MakePlayerScene();
    s.input().SetAxis("Joystick Move Y", 1);
    s.input().HoldButton("Dash");
    s.world->RunFor(0.3f);
    s.input().ReleaseButton("Dash");
    s.input().SetAxis("Joystick Move Y", 0);
    s.world->RunFor(1);
    EXPECT_LT(s.character().stamina, 100);
    EXPECT_TRUE(s.animator().GetBool("Tired"));
    // Runs up to 7.2 on the world clock. The dash ended at about 0.8, so a rest counted from there
    // would last until 7.8 and the flag would still be set.
    s.world->RunFor(7.2f - s.world->clock.time);
    EXPECT_FALSE(s.animator().GetBool("Tired"));
}

TEST(ThirdPersonCharacterTest, JumpsOnlyFromGroundedAndNeverWhileCrouching) {
    PlayerScene s = MakePlayerScene();
    s.input().PressButton("Jump");
    // Short enough to catch the player in the air; the two seconds further down are for the
    // landing.
    s.world->RunFor(0.3f);
    EXPECT_FALSE(s.character().m_IsGrounded);
    EXPECT_GT(s.position().y, 1) << "jumped";
    EXPECT_FALSE(s.animator().applyRootMotion) << "no root motion in the air";
    s.world->RunFor(2);
    EXPECT_TRUE(s.character().m_IsGrounded) << "landed";
    EXPECT_NEAR(s.position().y, 0, 0.05f);

    s.input().HoldKey(KeyCode::C);
    s.world->RunFor(0.5f);
    EXPECT_TRUE(s.character().m_Crouching);
    s.input().PressButton("Jump");
    s.world->RunFor(0.3f);
    EXPECT_NEAR(s.position().y, 0, 0.05f) << "no jump while crouched";

    s.input().ReleaseKey(KeyCode::C);
    s.world->RunFor(0.5f);
    // The player is standing on the ground, but the animator is forced into another state. The
    // refusal must therefore come from the animator's state, not from the ground check.
    s.animator().Play("Airborne", 0);
    s.input().PressButton("Jump");
    s.world->RunFor(0.05f);
    EXPECT_NEAR(s.position().y, 0, 0.05f) << "not from a state other than Grounded";
}

TEST(ThirdPersonCharacterTest, CrouchHalvesTheCapsuleAndALowRoofKeepsItCrouched) {
    PlayerScene s = MakePlayerScene();
    auto* capsule = s.player->GetComponent<CapsuleCollider>();
    s.input().HoldKey(KeyCode::C);
    s.world->RunFor(0.2f);
    EXPECT_TRUE(s.character().m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height(), 0.9f);
    // Height and centre are halved together, so the bottom stays at the feet: 0.45 - 0.9 / 2 = 0.
    ExpectNear(capsule->center(), {0, 0.45f, 0}, 1e-5f);
    EXPECT_TRUE(s.animator().GetBool("Crouch"));

    s.input().ReleaseKey(KeyCode::C);
    s.world->RunFor(0.2f);
    EXPECT_FALSE(s.character().m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);

    s.input().HoldKey(KeyCode::C);
    s.world->RunFor(0.2f);
    // Added while the player is crouched. The underside is at 1.4 - 0.1 = 1.3, above the crouched
    // 0.9 but below the standing 1.8, so it blocks only standing up.
    Block(*s.world, "Low Roof", s.position() + Vector3(0, 1.4f, 0), {3, 0.2f, 3});
    s.input().ReleaseKey(KeyCode::C);
    s.world->RunFor(0.3f);
    EXPECT_TRUE(s.character().m_Crouching) << "no headroom to stand";
    EXPECT_FLOAT_EQ(capsule->height(), 0.9f);
}

// No crouch key is involved: the beam's underside at 1.4 is lower than the standing height of 1.8.
// Only the crouch flag changes here, while the capsule shrinks when the key is used.
TEST(ThirdPersonCharacterTest, StandingUnderALowRoofTurnsTheCrouchOn) {
    PlayerScene s = MakePlayerScene();
    Block(*s.world, "Beam", s.position() + Vector3(0, 1.5f, 0), {3, 0.2f, 3});
    s.world->RunFor(0.1f);
    EXPECT_TRUE(s.character().m_Crouching);
    EXPECT_FLOAT_EQ(s.player->GetComponent<CapsuleCollider>()->height(), 1.8f) << "the capsule keeps its size";
}

// What one tag has to cause. pickupSound also tells known tags from unknown ones: where it is
// false, the log about an unknown object is expected instead.
struct PickupCase {
    const char* tag;
    int coinsGained;
    bool clearsStars;
    bool heals;
    bool pickupSound;
};

class PickupTest : public ::testing::TestWithParam<PickupCase> {};

TEST_P(PickupTest, WalkingIntoAPickupAppliesItsEffect) {
    const PickupCase& c = GetParam();
    LogCapture log;
    PlayerScene s = MakePlayerScene();
    // The coins are compared with this reading, so a balance from before the test does no harm.
    int coins = Utils::InventoryCoins();
    // Stars above zero and health below full, so that clearing and healing show up, and so does a
    // pickup that wrongly does either.
    s.gsm->wantedStars = 3;
    s.health().health = 40;
    GameObject* pickup = s.world->CreateGameObject("Pickup");
    pickup->tag = c.tag;
    // The trigger is created on top of the player, so the contact happens without any walking.
    pickup->transform().SetPosition(s.position() + Vector3(0, 0.5f, 0));
    pickup->AddComponent<SphereCollider>()->SetTrigger(true);
    s.world->RunFor(0.1f);
    EXPECT_EQ(Utils::InventoryCoins(), coins + c.coinsGained) << c.tag;
    EXPECT_EQ(s.gsm->wantedStars, c.clearsStars ? 0 : 3) << c.tag;
    EXPECT_FLOAT_EQ(s.health().health, c.heals ? 100.0f : 40.0f) << c.tag;
    EXPECT_EQ(log.Count("Collided with unknown object"), c.pickupSound ? 0 : 1) << c.tag;
    EXPECT_EQ(s.player->GetComponent<AudioSource>()->isPlaying(), c.pickupSound) << c.tag;
    EXPECT_NE(s.world->Find("Pickup"), nullptr) << "the pickup removes itself, not the player";
}

INSTANTIATE_TEST_SUITE_P(Tags, PickupTest,
                         ::testing::Values(PickupCase{"Cash", 100, false, false, true},
                                           PickupCase{"Star", 0, true, false, true},
                                           PickupCase{"Costume", 0, true, false, true},
                                           PickupCase{"Medkit", 0, false, true, true},
                                           PickupCase{"Bullets", 0, false, false, true},
                                           PickupCase{"Untagged", 0, false, false, false}));

TEST(ThirdPersonCharacterTest, TeleportPlacesThePlayerAndSnapsTheCameraRig) {
    PlayerScene s = MakePlayerScene();
    GameObject* point = s.world->CreateGameObject("RespawnPoint");
    point->transform().SetPositionAndRotation({20, 0, -15}, math::Euler(0, 135, 0));
    // Looks the operation up by name and argument kind, as an event entry in scene data would, so
    // a missing registration fails here too.
    const engine::ComponentType* type = engine::TypeRegistry::Global().Find("ThirdPersonCharacter");
    const engine::OperationInfo* op = type->FindOperation("Teleport", engine::ValueKind::Object);
    ASSERT_NE(op, nullptr) << "callable by name with an object, as the respawn does";
    op->call(s.character(), engine::Value(Ref<GameObject>(point)));
    // Checked before any step: the position, the rotation and the rig must all be in place when
    // the call returns, without the camera travelling there.
    ExpectNear(s.position(), {20, 0, -15}, 1e-3f);
    EXPECT_NEAR(math::Angle(s.player->transform().rotation(), math::Euler(0, 135, 0)), 0, 0.1f);
    EXPECT_NEAR(s.rig->HeadingAngle(), 135, 0.1f);
    ExpectNear(s.rig->transform().position(), s.controller().cameraLookAt->position(), 1e-3f);
    // Stepping afterwards shows that the physics body took over the new position and does not pull
    // the player back.
    s.world->RunFor(0.5f);
    ExpectNear(s.position(), {20, 0, -15}, 0.05f);
}

// The camera heads along +Z, so a stick pushed right must move the player along +X while the
// facing stays at the identity rotation.
TEST(ThirdPersonCharacterTest, StrafesSidewaysWhileAimingWithoutTurning) {
    PlayerScene s = MakePlayerScene();
    s.controller().Equip(true);
    s.input().HoldButton("Aim");
    s.input().SetAxis("Joystick Move X", 1);
    s.world->RunFor(1.5f);
    EXPECT_EQ(s.controller().characterState, CharacterStates::Aimed);
    EXPECT_TRUE(s.character().m_Aiming);
    EXPECT_GT(s.position().x, 1.5f) << "strafed right";
    EXPECT_NEAR(s.position().z, 0, 0.3f);
    EXPECT_NEAR(s.animator().GetFloat("Input X"), 1, 0.05f);
    // Sideways movement goes into the strafe input, so the value that drives forward walking has
    // to stay at zero.
    EXPECT_FLOAT_EQ(s.animator().GetFloat("Forward"), 0);
    EXPECT_TRUE(s.animator().GetCurrentAnimatorStateInfo(0).IsName("Strafe"));
    EXPECT_NEAR(math::Angle(s.player->transform().rotation(), math::Identity()), 0, 1) << "faces the camera heading";
}

TEST(ThirdPersonCharacterTest, MovingForwardOrRightEndsTheFightStanceButBackOrLeftDoesNot) {
    // Without a camera the stick is read relative to the player itself.
    PlayerScene s = MakePlayerScene(false);
    s.animator().SetBool("Fight", true);
    s.input().SetAxis("Joystick Move Y", -1);
    s.world->RunFor(0.1f);
    EXPECT_TRUE(s.animator().GetBool("Fight")) << "backing off keeps the stance";
    s.input().SetAxis("Joystick Move Y", 1);
    s.world->RunFor(0.1f);
    EXPECT_FALSE(s.animator().GetBool("Fight"));
}

// Slot 0 of the clip array holds the clip played last, so a change there is taken as one step.
// Playing the same clip again would leave it unchanged.
TEST(ThirdPersonCharacterTest, FootstepsNeverRepeatTheSameClipTwiceInARow) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonCharacter& c = s.character();
    s.input().SetAxis("Joystick Move Y", 1);
    std::string last = c.m_FootstepSounds[0];
    int steps = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // One frame at a time, so that two steps cannot fall between two looks at slot 0.
        s.world->Step();
        if (c.m_FootstepSounds[0] != last) {
            ++steps;
            last = c.m_FootstepSounds[0];
        } else {
            // Without a new clip in this frame the cycle may not have gone past the next mark; the
            // small margin is for rounding.
            EXPECT_LT(c.m_StepCycle - c.m_NextStep, 0.001f) << "every passed mark plays a step";
        }
    }
    EXPECT_GT(steps, 5) << "about 2.5 steps a second at full stick";
}

}  // namespace
