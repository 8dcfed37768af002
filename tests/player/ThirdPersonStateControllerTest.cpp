#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "core/WeaponUtils.h"
#include "player/ThirdPersonWeaponsController.h"

using namespace playertest;

namespace {

using CS = CharacterStates;

// The event is a plain function pointer, so the lambdas in the table must not capture anything;
// they get the controller as their argument.
struct TransitionCase {
    const char* what;
    CS from;
    void (*event)(ThirdPersonStateController&);
    CS to;
};

class StateTableTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(StateTableTest, OperationsMoveBetweenArmedStates) {
    const TransitionCase& c = GetParam();
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    // Reach the starting state the way play does.
    if (c.from == CS::Equiped || c.from == CS::Aimed) sc.Equip(true);
    // Aim is refused with bare hands, so Equip has to come first for this starting state.
    if (c.from == CS::Aimed) sc.Aim(true);
    // Dialing and Driving are written straight into the field, so no equip or aim request is
    // pending when the event runs.
    if (c.from == CS::Dialing || c.from == CS::Driving) sc.characterState = c.from;
    // Without this check, a setup that failed to reach its state could pass in rows where the
    // expected result is that nothing changes.
    ASSERT_EQ(sc.characterState, c.from) << c.what;
    c.event(sc);
    EXPECT_EQ(sc.characterState, c.to) << c.what;
}

// Dialing and Driving hold against the operations tried on them, even death, which resets only the
// armed states to None. Equip(true) is not neutral while aimed: it drops the player back to
// Equiped. Equip(false) goes straight from Aimed to None without a separate Aim(false).
INSTANTIATE_TEST_SUITE_P(
    Table, StateTableTest,
    ::testing::Values(
        TransitionCase{"equip from bare hands", CS::None, [](ThirdPersonStateController& c) { c.Equip(true); },
                       CS::Equiped},
        TransitionCase{"equip again", CS::Equiped, [](ThirdPersonStateController& c) { c.Equip(true); }, CS::Equiped},
        TransitionCase{"equip while aimed", CS::Aimed, [](ThirdPersonStateController& c) { c.Equip(true); },
                       CS::Equiped},
        TransitionCase{"aim with a firearm", CS::Equiped, [](ThirdPersonStateController& c) { c.Aim(true); },
                       CS::Aimed},
        TransitionCase{"aim bare-handed", CS::None, [](ThirdPersonStateController& c) { c.Aim(true); }, CS::None},
        TransitionCase{"aim again", CS::Aimed, [](ThirdPersonStateController& c) { c.Aim(true); }, CS::Aimed},
        TransitionCase{"stop aiming", CS::Aimed, [](ThirdPersonStateController& c) { c.Aim(false); }, CS::Equiped},
        TransitionCase{"stop aiming unaimed", CS::Equiped, [](ThirdPersonStateController& c) { c.Aim(false); },
                       CS::Equiped},
        TransitionCase{"holster", CS::Equiped, [](ThirdPersonStateController& c) { c.Equip(false); }, CS::None},
        TransitionCase{"holster while aimed", CS::Aimed, [](ThirdPersonStateController& c) { c.Equip(false); },
                       CS::None},
        TransitionCase{"death while aimed", CS::Aimed, [](ThirdPersonStateController& c) { c.PlayerDied(); },
                       CS::None},
        TransitionCase{"death while holding", CS::Equiped, [](ThirdPersonStateController& c) { c.PlayerDied(); },
                       CS::None},
        TransitionCase{"equip while dialing", CS::Dialing, [](ThirdPersonStateController& c) { c.Equip(true); },
                       CS::Dialing},
        TransitionCase{"aim while driving", CS::Driving, [](ThirdPersonStateController& c) { c.Aim(true); },
                       CS::Driving},
        TransitionCase{"holster while driving", CS::Driving, [](ThirdPersonStateController& c) { c.Equip(false); },
                       CS::Driving},
        TransitionCase{"death while dialing", CS::Dialing, [](ThirdPersonStateController& c) { c.PlayerDied(); },
                       CS::Dialing}));

TEST(ThirdPersonStateControllerTest, RequestsReachTheLayersInTheNextFrame) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    Animator& a = s.animator();
    // Layer 3 is raised by hand so that its 0 after the step shows the controller clearing it, not
    // merely leaving it alone.
    a.SetLayerWeight(3, 1);
    sc.Equip(true);
    sc.Aim(true);
    // Only the layers wait for the frame. The rig's tilt limits and the aim component have already
    // switched by now.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(7), 0) << "nothing applied yet";
    EXPECT_FLOAT_EQ(s.rig->tiltMin, 12);
    EXPECT_FLOAT_EQ(s.rig->tiltMax, 20);
    EXPECT_TRUE(s.aim().IsEnabled());
    s.world->Step();
    EXPECT_FLOAT_EQ(a.GetLayerWeight(7), 1) << "slot 0 holds with the short pose";
    EXPECT_FLOAT_EQ(a.GetLayerWeight(2), 0);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(3), 0);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1) << "equip and aim applied together";
    EXPECT_FLOAT_EQ(s.aim().positionWeight, 1);
    EXPECT_TRUE(sc.equiped);
    EXPECT_TRUE(sc.aimed);

    // The view is narrowed by hand so that the return to 60 after aiming stops is visible.
    s.rig->SetFieldOfView(40);
    sc.Aim(false);
    EXPECT_FLOAT_EQ(s.rig->tiltMin, 45);
    EXPECT_FLOAT_EQ(s.rig->tiltMax, 70);
    EXPECT_FALSE(s.aim().IsEnabled());
    s.world->Step();
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(s.aim().positionWeight, 0);
    EXPECT_FLOAT_EQ(s.rig->FieldOfView(), 60) << "the view widens back";

    sc.Equip(false);
    s.world->Step();
    EXPECT_FLOAT_EQ(a.GetLayerWeight(7), 0);
    EXPECT_FALSE(sc.equiped);
}

TEST(ThirdPersonStateControllerTest, HoldingAimTurnsTheBodyWithTheCameraAndMovesTheLookAt) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    Vector3 rest = sc.cameraLookAt->localPosition();
    // The button stays held from here on. It does nothing with bare hands, but once the weapon is
    // equipped the same hold starts the aim without a new press.
    s.input().HoldButton("Aim");
    s.world->RunFor(0.2f);
    EXPECT_EQ(sc.characterState, CS::None) << "bare hands never aim";

    sc.Equip(true);
    s.rig->lookAngle = 90;
    s.world->RunFor(1);
    EXPECT_EQ(sc.characterState, CS::Aimed);
    ExpectNear(sc.cameraLookAt->localPosition(), sc.zoomLookAtPos, 1e-5f);
    EXPECT_NEAR(s.player->transform().eulerAngles().y, 90, 1) << "the body follows the rig's heading";
    EXPECT_FLOAT_EQ(s.rig->lookSensitivity, 1) << "only the scoped slot slows the look";

    s.input().ReleaseButton("Aim");
    s.world->RunFor(0.1f);
    EXPECT_EQ(sc.characterState, CS::Equiped);
    ExpectNear(sc.cameraLookAt->localPosition(), rest, 1e-5f);
    EXPECT_FALSE(sc.doSlerp);
}

TEST(ThirdPersonStateControllerTest, AimingPullsTheCameraInOverTheShoulderSmoothlyAndBackOut) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    Camera& camera = *Camera::Main();
    Vector3 rest = camera.transform().localPosition();
    auto distance = [&] { return math::Length(camera.transform().localPosition()); };
    float restDistance = distance();

    struct Case {
        int slot;
        float fieldOfView;
    };
    for (Case c : {Case{0, s.rig->aimFieldOfView}, Case{4, s.rig->scopedFieldOfView}}) {
        SCOPED_TRACE(c.slot);
        sc.thirdPersonWeaponsController->currentWeaponIndex = c.slot;
        sc.Equip(true);
        s.input().HoldButton("Aim");
        s.world->RunFor(0.1f);
        ASSERT_EQ(sc.characterState, CS::Aimed);
        EXPECT_LT(camera.fieldOfView, 60);
        EXPECT_GT(camera.fieldOfView, c.fieldOfView) << "on its way in, not cut";
        EXPECT_LT(distance(), restDistance);
        EXPECT_GT(distance(), math::Length(s.rig->aimCameraPosition));

        s.world->RunFor(0.4f);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView);
        ExpectNear(camera.transform().localPosition(), s.rig->aimCameraPosition, 1e-5f);

        s.input().ReleaseButton("Aim");
        s.world->RunFor(0.1f);
        EXPECT_EQ(sc.characterState, CS::Equiped);
        EXPECT_GT(camera.fieldOfView, c.fieldOfView) << "on its way out";
        EXPECT_LT(camera.fieldOfView, 60);
        s.world->RunFor(0.4f);
        EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
        ExpectNear(camera.transform().localPosition(), rest, 1e-5f);
        sc.Equip(false);
        s.world->RunFor(0.1f);
    }
}

TEST(ThirdPersonStateControllerTest, AReloadForcesTheAimOffWhileAimIsHeld) {
    PlayerScene s = MakePlayerScene();
    s.controller().Equip(true);
    s.input().HoldButton("Aim");
    s.world->RunFor(0.1f);
    ASSERT_EQ(s.controller().characterState, CS::Aimed);
    // The reload flag lives in WeaponUtils, outside the scene's controller, so the test sets it
    // and clears it again itself.
    WeaponUtils::isReloading = true;
    s.world->RunFor(0.5f);
    EXPECT_EQ(s.controller().characterState, CS::Equiped);
    EXPECT_FALSE(s.character().m_Aiming);
    WeaponUtils::isReloading = false;
    s.world->RunFor(0.1f);
    EXPECT_EQ(s.controller().characterState, CS::Aimed) << "aiming resumes while Aim is still held";
}

TEST(ThirdPersonStateControllerTest, TheZoomButtonTogglesAimingOncePerPress) {
    PlayerScene s = MakePlayerScene();
    s.controller().Equip(true);
    // One press is followed by 0.2 seconds of frames. If the toggle acted on more than the press
    // itself, it could flip back before the state is read.
    s.input().PressButton("Zoom");
    s.world->RunFor(0.2f);
    EXPECT_EQ(s.controller().characterState, CS::Aimed);
    s.input().PressButton("Zoom");
    s.world->RunFor(0.2f);
    EXPECT_EQ(s.controller().characterState, CS::Equiped);
}

TEST(ThirdPersonStateControllerTest, OneGrenadeThrowPerThreeSecondsAndNoneWhileAimed) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    Animator& a = s.animator();
    s.input().PressButton("Throw");
    s.world->RunFor(0.1f);
    EXPECT_TRUE(sc.doThrow);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(8), 1);
    float firstThrow = sc.throwStartTime;
    s.world->RunFor(1);
    // This press comes about 1.1 seconds after the first throw, so the unchanged start time shows
    // it was ignored rather than restarting the window. Two more seconds bring the total to about
    // 3.2, past the three-second limit, and the throw and its layer are cleared.
    s.input().PressButton("Throw");
    s.world->RunFor(0.1f);
    EXPECT_FLOAT_EQ(sc.throwStartTime, firstThrow) << "the window is still open";
    s.world->RunFor(2);
    EXPECT_FALSE(sc.doThrow);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(8), 0);

    sc.Equip(true);
    sc.Aim(true);
    s.world->Step();
    sc.ThrowGrenade();
    EXPECT_FALSE(sc.doThrow) << "no throw while aimed";
}

TEST(ThirdPersonStateControllerTest, FireKicksTheAimTargetAndSettlesItAtRest) {
    PlayerScene s = MakePlayerScene();
    Vector3 before = s.aimTarget->localPosition();
    s.controller().Fire();
    ExpectNear(s.aimTarget->localPosition(), before + Vector3(0.03f, 0.03f, 0), 1e-5f);
    s.world->RunFor(0.1f);
    // The kick shows at once, without a frame. The target then settles at fixed x and y values;
    // only z is taken from where it was before.
    ExpectNear(s.aimTarget->localPosition(), {-0.16f, 0.102f, before.z}, 1e-5f);
}

TEST(ThirdPersonStateControllerTest, DeathWhileArmedLeavesTheUnarmedPose) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonStateController& sc = s.controller();
    sc.Equip(true);
    sc.Aim(true);
    s.world->Step();
    sc.PlayerDied();
    EXPECT_EQ(sc.characterState, CS::None);
    // The pending requests must be dropped along with the state, and the step below confirms that
    // neither brings the armed layers back.
    EXPECT_FALSE(sc.doEquip);
    EXPECT_FALSE(sc.doAim);
    EXPECT_FALSE(s.aim().IsEnabled());
    s.world->Step();
    EXPECT_FLOAT_EQ(s.animator().GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(s.animator().GetLayerWeight(7), 0);
}

TEST(ThirdPersonStateControllerTest, PlayerBodyVisibleShowsAndHidesTheBody) {
    PlayerScene s = MakePlayerScene();
    s.controller().PlayerBodyVisible(false);
    EXPECT_FALSE(s.controller().playerBody->activeSelf());
    s.controller().PlayerBodyVisible(true);
    EXPECT_TRUE(s.controller().playerBody->activeSelf());
}

}  // namespace
