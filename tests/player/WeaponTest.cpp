#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "platform/engine/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/physics/Physics.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"

using namespace playertest;

namespace {

struct Armed {
    PlayerScene s;
    ThirdPersonWeaponsController* weapons = nullptr;
    Weapon* weapon = nullptr;
};

// The real player on `slot` with `stock` rounds of it in the profile.
Armed ArmedPlayer(int slot, int stock) {
    Armed a{MakePlayerScene()};
    Utils::InventoryWeaponsAmmo(slot, stock);
    a.weapons = a.s.player->GetComponentInChildren<ThirdPersonWeaponsController>(true);
    EXPECT_NE(a.weapons, nullptr);
    a.weapons->SelectWeapon(slot);
    a.weapon = a.weapons->HeldWeapon();
    EXPECT_NE(a.weapon, nullptr);
    a.s.world->RunFor(0.1f);
    return a;
}

struct StockCase {
    int stock, magazine, reserve;
};

TEST(WeaponTest, TheProfileStockFillsTheMagazineFirst) {
    for (StockCase c : {StockCase{24, 12, 12}, StockCase{5, 5, 0}, StockCase{0, 0, 0}}) {
        Armed a = ArmedPlayer(0, c.stock);
        EXPECT_EQ(a.weapon->currentAmmo, c.magazine) << "stock " << c.stock;
        EXPECT_EQ(a.weapon->totalAmmo, c.reserve) << "stock " << c.stock;
    }
}

TEST(WeaponTest, AMagazineFiredEmptyReloadsOnceFromTheReserveAndThePutAwayStockIsWhatIsLeft) {
    Armed a = ArmedPlayer(0, 24);
    Weapon& w = *a.weapon;
    a.s.input().HoldButton("Aim");
    ASSERT_TRUE(a.s.world->RunUntil([&] { return w.currentAmmo == 0; }, 8)) << "the pistol empties its magazine";
    EXPECT_TRUE(w.IsReloading()) << "the last round starts a reload";
    EXPECT_TRUE(WeaponUtils::isReloading);
    a.s.world->RunFor(0.1f);
    EXPECT_NE(a.s.controller().characterState, CharacterStates::Aimed) << "no aiming while reloading";
    a.s.input().ReleaseButton("Aim");
    {
        LogCapture log;
        w.Reload();
        EXPECT_TRUE(w.IsReloading());
    }
    a.s.world->RunFor(3.5f);
    EXPECT_EQ(w.currentAmmo, 0) << "a reload takes 4 s, a second request did not restart or shorten it";
    a.s.world->RunFor(0.6f);
    EXPECT_EQ(w.currentAmmo, 12);
    EXPECT_EQ(w.totalAmmo, 0);
    EXPECT_FALSE(WeaponUtils::isReloading);
    a.weapons->Fist();
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(0), 12) << "twelve fired of 24";
}

TEST(WeaponTest, ReloadTopsUpAPartMagazineAndRefusesWhenItCannot) {
    Armed a = ArmedPlayer(0, 24);
    Weapon& w = *a.weapon;
    w.currentAmmo = 3;
    w.totalAmmo = 20;
    w.Reload();
    a.s.world->RunFor(4.1f);
    EXPECT_EQ(w.currentAmmo, 12);
    EXPECT_EQ(w.totalAmmo, 11);

    LogCapture log;
    w.Reload();
    EXPECT_TRUE(log.Contains("Mag is full"));
    w.currentAmmo = 5;
    w.totalAmmo = 0;
    w.Reload();
    EXPECT_TRUE(log.Contains("You dont have remaining ammo"));
    EXPECT_FALSE(w.IsReloading());
}

TEST(WeaponTest, ShotsNeedTheAimedStateAndKeepTheFireRate) {
    Armed a = ArmedPlayer(2, 60);  // the rifle
    Weapon& w = *a.weapon;
    w.fireRate = 10;
    int loaded = w.currentAmmo;
    // Held in hand but not aimed: asking for shots fires nothing.
    for (int i = 0; i < 30; ++i) {
        w.ShootAuto();
        a.s.world->Step();
    }
    EXPECT_EQ(w.currentAmmo, loaded);
    a.s.input().HoldButton("Aim");
    a.s.world->RunFor(1.0f);
    int fired = loaded - w.currentAmmo;
    EXPECT_GE(fired, 9);
    EXPECT_LE(fired, 11) << "at most one shot per 0.1 s";
}

TEST(WeaponTest, APurchaseMadeWhileTheFirearmIsHeldIsKept) {
    Armed a = ArmedPlayer(0, 24);
    a.s.input().HoldButton("Aim");
    ASSERT_TRUE(a.s.world->RunUntil([&] { return a.weapon->currentAmmo == 9; }, 4));
    a.s.input().ReleaseButton("Aim");
    a.s.world->RunFor(0.2f);
    // Another screen adds 50 to the profile while the pistol still holds its own counts.
    Utils::InventoryWeaponsAmmo(0, Utils::InventoryWeaponsAmmo(0) + 50);
    a.weapons->Fist();
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(0), 24 + 50 - 3);
    a.weapons->SelectWeapon(0);
    a.weapons->UpdateAmmoAfterBuying();
    EXPECT_EQ(a.weapon->currentAmmo, 12);
    EXPECT_EQ(a.weapon->totalAmmo, 24 + 50 - 3 - 12);
}

TEST(WeaponTest, AShotFromTheScreenCentrePushesAPostBoxAndSpendsARound) {
    Armed a = ArmedPlayer(0, 24);
    a.s.input().HoldButton("Aim");
    a.s.world->RunFor(0.2f);
    a.s.input().ReleaseButton("Aim");
    a.s.world->RunFor(0.5f);
    // A post box right on the centre ray, 10 m out.
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Ray ray = camera->ScreenPointToRay(Vector2(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2)));
    GameObject* box = Block(*a.s.world, "Post Box", ray.origin + ray.direction * 10.0f, {0.6f, 1.2f, 0.6f});
    box->tag = "PostBox";
    int before = a.weapon->currentAmmo;
    a.s.input().HoldButton("Aim");
    ASSERT_TRUE(a.s.world->RunUntil([&] { return a.weapon->currentAmmo < before; }, 2));
    EXPECT_NE(box->GetComponent<Rigidbody>(), nullptr) << "the shot reached the post box";
}

}  // namespace
