#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Rig {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    FreeLookRig* rig = nullptr;
    Transform* pivot = nullptr;
    Camera* camera = nullptr;
    GameObject* target = nullptr;

    Rig() {
        GameObject* root = world->CreateGameObject("Rig");
        GameObject* p = world->CreateGameObject("Pivot");
        p->transform().SetParent(&root->transform());
        GameObject* cam = world->CreateGameObject("Camera");
        cam->transform().SetParent(&p->transform(), false);
        camera = cam->AddComponent<Camera>();
        pivot = &p->transform();
        target = world->CreateGameObject("Hero");
        target->tag = "Player";
        rig = root->AddComponent<FreeLookRig>();
    }
};

TEST(FreeLookRigTest, SensitivityAcceptsOnlyValuesAboveZeroUpToOne) {
    Rig r;
    struct Case {
        float value;
        float expected;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1, 1}, Case{0, 1}, Case{-0.5f, 1}, Case{1.5f, 1},
                   Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{0.25f, 0.25f}, Case{2, 0.25f}}) {
        r.rig->SetSensitivity(c.value);
        EXPECT_FLOAT_EQ(r.rig->lookSensitivity, c.expected) << "after " << c.value;
    }
}

TEST(FreeLookRigTest, LookInputTurnsTheHeadingAndTiltStaysWithinItsLimits) {
    Rig r;
    ScriptedInput& input = TouchInput::Current().Script();
    r.rig->turnSpeed = 10;
    auto look = [&](const char* axis, float delta, int frames) {
        for (int i = 0; i < frames; ++i) {
            input.MoveAxis(axis, delta);
            r.world->Step();
        }
    };
    look("Mouse X", 1, 3);
    EXPECT_NEAR(r.rig->HeadingAngle(), 30, 1e-3f);
    EXPECT_NEAR(r.rig->transform().eulerAngles().y, 30, 1e-2f);

    r.rig->SetSensitivity(0.5f);
    look("Mouse X", 1, 2);
    EXPECT_NEAR(r.rig->HeadingAngle(), 40, 1e-3f) << "half sensitivity, half the turn";

    look("Mouse Y", -1, 30);  // far down
    EXPECT_FLOAT_EQ(r.rig->tiltAngle, 70);
    EXPECT_NEAR(math::EulerAngles(r.pivot->localRotation()).x, 70, 1e-2f);
    look("Mouse Y", 1, 30);  // far up
    EXPECT_FLOAT_EQ(r.rig->tiltAngle, -45);

    r.rig->tiltMin = 12;
    r.rig->tiltMax = 20;
    r.world->Step();
    EXPECT_FLOAT_EQ(r.rig->tiltAngle, -12) << "narrowed limits apply at once";
}

TEST(FreeLookRigTest, FollowsThePlayerAndSnapsToARotation) {
    Rig r;
    r.rig->moveSpeed = 0;
    r.target->transform().SetPosition({4, 1, 2});
    r.world->Step();
    EXPECT_EQ(r.rig->target.Get(), &r.target->transform()) << "found by the Player tag";
    EXPECT_NEAR(math::Distance(r.rig->transform().position(), {4, 1, 2}), 0, 1e-4f);

    r.rig->moveSpeed = 5;
    r.target->transform().SetPosition({14, 1, 2});
    r.world->Step();
    float x = r.rig->transform().position().x;
    EXPECT_GT(x, 4);
    EXPECT_LT(x, 14) << "smoothed";

    r.rig->SnapToRotation(math::Euler(10, -120, 0));
    EXPECT_NEAR(r.rig->HeadingAngle(), -120, 1e-3f);
    EXPECT_NEAR(math::Distance(r.rig->transform().position(), {14, 1, 2}), 0, 1e-4f) << "no sweep after a snap";
}

TEST(FreeLookRigTest, FieldOfViewReachesTheRigsCamera) {
    Rig r;
    r.rig->SetFieldOfView(35);
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 35);
    EXPECT_FLOAT_EQ(r.rig->FieldOfView(), 35);
}

TEST(FreeLookRigTest, ALockKeepsTheScreenCentreOnItsTargetUntilTheTargetGoes) {
    Rig r;
    r.rig->moveSpeed = 0;
    r.pivot->SetLocalPosition({0, 1.6f, 0});
    r.camera->transform().SetLocalPosition({0.6f, 0.4f, -4});  // over the shoulder, off the pivot
    GameObject* mark = r.world->CreateGameObject("Mark");
    mark->transform().SetPosition({-12, 0, 25});
    mark->AddComponent<BoxCollider>()->SetCenter({0, 0.9f, 0});
    r.world->Step();

    r.rig->LockOn(mark);
    ScriptedInput& input = TouchInput::Current().Script();
    for (Vector3 at : {Vector3(-12, 0, 25), Vector3(8, 0.5f, 30), Vector3(20, 0, -15)}) {
        SCOPED_TRACE(at.x);
        mark->transform().SetPosition(at);
        input.MoveAxis("Mouse X", 5);  // ignored while locked
        r.world->Step();
        Vector3 from = r.camera->transform().position();
        Vector3 toMark = at + Vector3(0, 0.9f, 0) - from;
        EXPECT_LT(math::Angle(r.camera->transform().forward(), toMark), 0.05f) << "the centre ray meets the mark";
    }

    mark->SetActive(false);
    float heading = r.rig->HeadingAngle();
    input.MoveAxis("Mouse X", 1);
    r.world->Step();
    EXPECT_EQ(r.rig->lockTarget.Get(), nullptr) << "released";
    EXPECT_NEAR(r.rig->HeadingAngle(), math::WrapAngle(heading + r.rig->turnSpeed), 1e-3f) << "look input is back";
}

}  // namespace
