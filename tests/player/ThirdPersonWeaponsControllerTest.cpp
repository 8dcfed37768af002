#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "platform/engine/Log.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"

using namespace playertest;

namespace {

struct Slots {
    PlayerScene s;
    ThirdPersonWeaponsController* weapons = nullptr;
    GameObject *zoom = nullptr, *cursor = nullptr, *fist = nullptr, *ammo = nullptr;
    bool Shown(const GameObject* o) const { return o->activeSelf(); }
};

Slots MakeSlots() {
    Slots t{MakePlayerScene()};
    World& w = *t.s.world;
    auto widget = [&](const char* name) {
        GameObject* o = w.CreateGameObject(name);
        o->transform().SetParent(&t.s.ui->transform());
        return o;
    };
    t.s.ui->zoomBtn = t.zoom = widget("ZoomBtn");
    t.s.ui->cursor = t.cursor = widget("Cursor");
    t.s.ui->fistBtn = t.fist = widget("FistBtn");
    t.ammo = widget("AmmoCount");
    t.s.ui->ammoCountImg = t.ammo->AddComponent<Image>();
    t.weapons = t.s.player->GetComponentInChildren<ThirdPersonWeaponsController>(true);
    EXPECT_NE(t.weapons, nullptr);
    return t;
}

struct SlotControls {
    int slot;
    bool cursor, fire, zoom;
};

TEST(ThirdPersonWeaponsControllerTest, EachSlotShowsItsFirearmAndTheControlsThatSuitIt) {
    Slots t = MakeSlots();
    GameObject* fire = t.s.ui->fireBtn.Get();
    for (SlotControls c : {SlotControls{0, true, true, false}, SlotControls{2, true, true, false},
                           SlotControls{4, false, false, true}, SlotControls{5, true, false, true}}) {
        t.weapons->SelectWeapon(c.slot);
        t.s.world->RunFor(0.05f);
        for (int i = 0; i < static_cast<int>(t.weapons->weapons.size()); ++i)
            EXPECT_EQ(t.weapons->weapons[static_cast<size_t>(i)]->activeSelf(), i == c.slot) << "slot " << c.slot;
        EXPECT_EQ(t.weapons->currentWeapon.Get(), t.weapons->weapons[static_cast<size_t>(c.slot)]->GetComponent<Weapon>());
        EXPECT_EQ(t.Shown(t.cursor), c.cursor) << "slot " << c.slot;
        EXPECT_EQ(t.Shown(fire), c.fire) << "slot " << c.slot;
        EXPECT_EQ(t.Shown(t.zoom), c.zoom) << "slot " << c.slot;
        EXPECT_FALSE(t.Shown(t.fist));
        EXPECT_TRUE(t.Shown(t.ammo));
        EXPECT_EQ(t.s.controller().characterState, CharacterStates::Equiped);
    }
}

TEST(ThirdPersonWeaponsControllerTest, FistsWhileAimedEndUnarmedWithTheCounterHidden) {
    Slots t = MakeSlots();
    t.weapons->SelectWeapon(1);
    t.s.input().HoldButton("Aim");
    t.s.world->RunFor(0.1f);
    ASSERT_EQ(t.s.controller().characterState, CharacterStates::Aimed);
    t.s.input().ReleaseButton("Aim");
    t.weapons->Fist();
    EXPECT_EQ(t.s.controller().characterState, CharacterStates::None);
    EXPECT_FALSE(t.Shown(t.ammo));
    EXPECT_TRUE(t.Shown(t.fist));
    EXPECT_FALSE(t.Shown(t.cursor));
    EXPECT_EQ(t.weapons->HeldWeapon(), nullptr);
    EXPECT_EQ(t.weapons->currentWeaponIndex, 1) << "the last slot is remembered";
}

TEST(ThirdPersonWeaponsControllerTest, NumberKeysAndTheWheelStepThroughFistsAndSlots) {
    Slots t = MakeSlots();
    t.s.input().PressKey(KeyCode::Alpha3);
    t.s.world->RunFor(0.05f);
    EXPECT_EQ(t.weapons->currentWeaponIndex, 2);
    EXPECT_FALSE(t.weapons->onFists);
    t.s.input().PressButton("Next Weapon");
    t.s.world->Step();
    EXPECT_EQ(t.weapons->currentWeaponIndex, 3);
    t.s.input().PressKey(KeyCode::Alpha0);
    t.s.world->RunFor(0.05f);
    EXPECT_TRUE(t.weapons->onFists);
    t.s.input().PressButton("Previous Weapon");
    t.s.world->Step();
    EXPECT_EQ(t.weapons->currentWeaponIndex, 5) << "back from the fists wraps to the last slot";
}

TEST(ThirdPersonWeaponsControllerTest, DyingDropsAPhysicalCopyOfTheFirearmAndTheNextLifeStartsOnFists) {
    Slots t = MakeSlots();
    t.weapons->SelectWeapon(2);
    t.s.world->RunFor(0.1f);
    Vector3 held = t.weapons->HeldWeapon()->transform().position();
    t.s.health().TakeDamage(500, 0);
    t.s.world->RunFor(0.2f);
    GameObject* dropped = t.s.world->Find("Rifle (dropped)");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetComponent<Weapon>(), nullptr) << "a prop, not a firearm";
    ASSERT_NE(dropped->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(dropped->GetComponent<BoxCollider>(), nullptr);
    EXPECT_LT(math::Distance(dropped->transform().position(), held), 1.0f) << "left where it was held";
    EXPECT_TRUE(t.weapons->onFists);
    EXPECT_TRUE(t.weapons->currentWeapon->IsEnabled()) << "the firearm is ready for the next life";
    EXPECT_FALSE(t.weapons->weapons[2]->activeSelf());
}

TEST(ThirdPersonWeaponsControllerTest, ASlotOutsideTheListIsRefused) {
    Slots t = MakeSlots();
    LogCapture log;
    t.weapons->SelectWeapon(9);
    EXPECT_EQ(log.Count("no weapon in slot 9"), 1);
    EXPECT_TRUE(t.weapons->onFists);
}

}  // namespace
