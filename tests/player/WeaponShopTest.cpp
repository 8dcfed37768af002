#include <gtest/gtest.h>

#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/WeaponSelectionGameplay.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

struct Shop {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    WeaponSelectionGameplay* shop = nullptr;
    Text *stock = nullptr, *coins = nullptr;
    GameObject *noCash = nullptr, *stage = nullptr, *preview = nullptr;
    CanvasGroup *hud = nullptr, *touch = nullptr;
};

Text* Label(World& w, const char* name) { return w.CreateGameObject(name)->AddComponent<Text>(); }

// An in-play shop with a pack of 50 rounds for 100 coins in every entry.
std::unique_ptr<Shop> MakeShop(int coins) {
    auto s = std::make_unique<Shop>();
    World& w = *s->world;
    Utils::InventoryCoins(coins);
    GameObject* object = w.CreateGameObject("Shop");
    object->SetActive(false);
    s->shop = object->AddComponent<WeaponSelectionGameplay>();
    s->shop->currentAmmo = s->stock = Label(w, "Stock");
    s->shop->coinsText = s->coins = Label(w, "Coins");
    s->shop->noCashPanel = s->noCash = w.CreateGameObject("No Cash");
    s->noCash->SetActive(false);
    s->shop->weaponParent = s->stage = w.CreateGameObject("Stage");
    s->shop->ui_Camera = s->preview = w.CreateGameObject("Preview Camera");
    s->preview->SetActive(false);
    s->shop->mainCanvasCanvasGroup = s->hud = w.CreateGameObject("HUD")->AddComponent<CanvasGroup>();
    s->shop->touchControlsCanvasGroup = s->touch = w.CreateGameObject("Touch")->AddComponent<CanvasGroup>();
    for (int i = 0; i < 8; ++i) s->shop->weaponsAmmo.push_back(WeaponsAmmo{50, 100, 0});
    object->SetActive(true);
    return s;
}

TEST(WeaponShopTest, ExactlyEnoughCoinsBuyAPackAndTheStockShowsAtOnce) {
    auto s = MakeShop(100);
    Utils::InventoryWeaponsAmmo(3, 200);
    s->shop->SelectWeapon(3);
    EXPECT_EQ(s->stock->text, "200");
    s->shop->BuyAmmo();
    EXPECT_EQ(Utils::InventoryWeaponsAmmo(3), 250);
    EXPECT_EQ(Utils::InventoryCoins(), 0);
    EXPECT_EQ(s->stock->text, "250");
    EXPECT_EQ(s->coins->text, "0");
}

TEST(WeaponShopTest, TooFewCoinsShowTheNoCashPanelAndChangeNothing) {
    auto s = MakeShop(99);
    s->shop->SelectWeapon(6);
    int kits = Utils::InventoryHealthKits();
    s->shop->BuyAmmo();
    EXPECT_TRUE(s->noCash->activeSelf());
    EXPECT_FALSE(s->stage->activeSelf()) << "the preview stage makes way for the panel";
    EXPECT_EQ(Utils::InventoryCoins(), 99);
    EXPECT_EQ(Utils::InventoryHealthKits(), kits);
}

TEST(WeaponShopTest, KitsAreAddedToWhatTheProfileHoldsNow) {
    auto s = MakeShop(1000);
    s->shop->SelectWeapon(7);
    // Another screen spent a repair kit after the entry was shown.
    Utils::InventoryCarRepairKits(Utils::InventoryCarRepairKits() + 3);
    int before = Utils::InventoryCarRepairKits();
    s->shop->BuyAmmo();
    EXPECT_EQ(Utils::InventoryCarRepairKits(), before + 50);
    EXPECT_EQ(Utils::InventoryCoins(), 900);
}

TEST(WeaponShopTest, OpeningHidesAndClosingRestoresTheHudAndTouchControls) {
    auto s = MakeShop(0);
    EXPECT_TRUE(s->preview->activeSelf());
    for (CanvasGroup* g : {s->hud, s->touch}) {
        EXPECT_FLOAT_EQ(g->alpha, 0);
        EXPECT_FALSE(g->interactable);
        EXPECT_FALSE(g->blocksRaycasts);
    }
    s->shop->gameObject().SetActive(false);
    EXPECT_FALSE(s->preview->activeSelf());
    EXPECT_FALSE(s->stage->activeSelf());
    for (CanvasGroup* g : {s->hud, s->touch}) {
        EXPECT_FLOAT_EQ(g->alpha, 1);
        EXPECT_TRUE(g->interactable);
        EXPECT_TRUE(g->blocksRaycasts);
    }
}

}  // namespace
