#include "player/WeaponShop.h"

#include <string>

#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

namespace {
constexpr int kAmmoEntries = 6;
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
}  // namespace

int WeaponShop::Stock(int index) {
    if (index >= 0 && index < kAmmoEntries) return Utils::InventoryWeaponsAmmo(index);
    if (index == kHealthKitEntry) return Utils::InventoryHealthKits();
    if (index == kRepairKitEntry) return Utils::InventoryCarRepairKits();
    return 0;
}

void WeaponShop::AddStock(int index, int amount) {
    if (index >= 0 && index < kAmmoEntries) Utils::InventoryWeaponsAmmo(index, Utils::InventoryWeaponsAmmo(index) + amount);
    else if (index == kHealthKitEntry) Utils::InventoryHealthKits(Utils::InventoryHealthKits() + amount);
    else if (index == kRepairKitEntry) Utils::InventoryCarRepairKits(Utils::InventoryCarRepairKits() + amount);
}

WeaponsAmmo* WeaponShop::Entry(int index) {
    if (index < 0 || index >= static_cast<int>(weaponsAmmo.size())) return nullptr;
    return &weaponsAmmo[static_cast<size_t>(index)];
}

void WeaponShop::DisableAllWeapons() {
    for (const auto& preview : weapons) Show(preview.Get(), false);
}

void WeaponShop::SelectWeapon(int index) {
    WeaponsAmmo* entry = Entry(index);
    if (!entry) {
        Log::Error(std::string(TypeName()) + ".SelectWeapon: no catalogue entry " + std::to_string(index) + " (" +
                   std::to_string(weaponsAmmo.size()) + " set)");
        return;
    }
    currentIndex = index;
    ShowStage();
    DisableAllWeapons();
    if (index < static_cast<int>(weapons.size())) Show(weapons[static_cast<size_t>(index)].Get(), true);
    bool firearm = index < kAmmoEntries;
    Show(specsPanel.Get(), firearm);
    if (firearm && index < static_cast<int>(weaponsSpecs.size())) {
        const WeaponsSpecs& specs = weaponsSpecs[static_cast<size_t>(index)];
        SetSpecs(specs.weaponName, specs.damage, specs.fireRate, specs.mag);
    }
    Show(bulletsIconInText.Get(), firearm);
    ShowEntryIcons(index);
    entry->currentAmmo = Stock(index);
    SetPriceAndAmmo(entry->currentAmmo, entry->ammoToAdd, entry->ammoPrice);
}

void WeaponShop::SetPriceAndAmmo(int currentAmo, int ammoToAddd, int cost) {
    if (Text* t = currentAmmo.Get()) t->text = std::to_string(currentAmo);
    if (Text* t = ammoToAdd.Get()) t->text = "+" + std::to_string(ammoToAddd);
    if (Text* t = ammoPrice.Get()) t->text = std::to_string(cost);
}

void WeaponShop::SetSpecs(std::string wepName, float dmg, float fr, float mg) {
    if (Text* t = weaponNameText.Get()) t->text = std::move(wepName);
    if (Image* i = damage.Get()) i->SetFillAmount(dmg);
    if (Image* i = fireRate.Get()) i->SetFillAmount(fr);
    if (Image* i = mag.Get()) i->SetFillAmount(mg);
}

void WeaponShop::BuyAmmo() {
    WeaponsAmmo* entry = Entry(currentIndex);
    if (!entry) return;
    int coins = Utils::InventoryCoins();
    if (coins < entry->ammoPrice) {
        NoCash();
        return;
    }
    if (currentIndex > kRepairKitEntry) return;  // nothing to sell there: nothing charged
    AddStock(currentIndex, entry->ammoToAdd);
    Charged(coins - entry->ammoPrice);
    UpdateCurrentAmmo(currentIndex);
}

void WeaponShop::UpdateCurrentAmmo(int index) {
    WeaponsAmmo* entry = Entry(index);
    int stock = Stock(index);
    if (entry) entry->currentAmmo = stock;
    if (Text* t = currentAmmo.Get()) t->text = std::to_string(stock);
}

void WeaponShop::FocusFirstWeapon() {
    if (GameObject* button = firstWeaponBtn.Get()) FocusGroup::FocusInGroup(button->GetComponent<Selectable>());
}

}  // namespace game
