#include <gtest/gtest.h>

#include "core/WeaponUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CamRecoil.h"
#include "player/CrosshairController.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

TEST(AimingAidsTest, AShotKicksTheViewUpAndTheOffsetHalvesEveryStep) {
    auto w = testing_support::MakeWorld();
    auto* recoil = w->CreateGameObject("Camera")->AddComponent<CamRecoil>();
    w->Step();
    recoil->Fire();
    EXPECT_FLOAT_EQ(recoil->currentRotation.x, -2);
    EXPECT_LE(std::fabs(recoil->currentRotation.y), 2);
    EXPECT_LE(std::fabs(recoil->currentRotation.z), 2);
    float before = recoil->currentRotation.x;
    recoil->FixedUpdate();  // h = 0.02 s: factor clamp01(25 x 0.02) = 0.5
    EXPECT_FLOAT_EQ(recoil->currentRotation.x, before * 0.5f);
    recoil->Fire();
    EXPECT_FLOAT_EQ(recoil->currentRotation.x, before * 0.5f - 2) << "kicks add up";
    EXPECT_LT(recoil->Rot.x, 0) << "the view follows upward";
}

TEST(AimingAidsTest, TheCrosshairSpreadsWhileShootingToItsLimitAndNarrowsBack) {
    auto w = testing_support::MakeWorld();
    GameObject* frame = w->CreateGameObject("Crosshair");
    auto* rect = frame->AddComponent<RectTransform>();
    rect->sizeDelta = {40, 40};
    auto* crosshair = frame->AddComponent<CrosshairController>();
    crosshair->crosshairParent = rect;
    crosshair->spread = 20;
    crosshair->maxSpread = 80;
    crosshair->spreadSpeed = 10;
    w->Step();
    WeaponUtils::isShooting = true;
    w->RunFor(2);
    EXPECT_NEAR(rect->sizeDelta.x, 80, 0.01f) << "held still at the limit without wobble";
    WeaponUtils::isShooting = false;
    w->RunFor(2);
    EXPECT_NEAR(rect->sizeDelta.x, 40, 0.5f);

    auto* stroke = w->CreateGameObject("Stroke")->AddComponent<Image>();
    crosshair->crosshairImages = {Ref<Image>(stroke)};
    crosshair->FlashHitMarker();
    EXPECT_EQ(stroke->color, crosshair->crosshairDamageColor);
    w->RunFor(0.2f);
    EXPECT_EQ(stroke->color, crosshair->crosshairDefaultColor);
}

}  // namespace
