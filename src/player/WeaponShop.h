#pragma once
// The weapon shop's catalogue and its sale, shared by the main menu's shop
// (WeaponSelection) and the in-play one (WeaponSelectionGameplay). Entries 0
// to 5 sell ammunition for the weapon slot of that index, entry 6 health
// kits, entry 7 car repair kits. Every sale reads the profile at that moment
// and writes it at once: coins are spent only when there are enough, and a
// count that another screen changed meanwhile is added to, never replaced.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "player/WeaponShopRecords.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WeaponShop : public engine::Component {
public:
    static constexpr int kHealthKitEntry = 6;
    static constexpr int kRepairKitEntry = 7;

    engine::Ref<engine::GameObject> specsPanel;
    engine::Ref<engine::GameObject> bulletsIconInText;
    engine::Ref<engine::GameObject> firstWeaponBtn;
    engine::Ref<engine::Text> weaponNameText;
    engine::Ref<engine::Image> damage, fireRate, mag;
    engine::Ref<engine::Text> currentAmmo, ammoToAdd, ammoPrice;
    engine::Ref<engine::GameObject> weaponParent;
    std::vector<engine::Ref<engine::GameObject>> weapons;
    std::vector<WeaponsSpecs> weaponsSpecs;
    std::vector<WeaponsAmmo> weaponsAmmo;
    int currentIndex = 0;

    void SelectWeapon(int index);
    void BuyAmmo();
    void SetSpecs(std::string wepName, float dmg, float fr, float mg);
    void SetPriceAndAmmo(int currentAmo, int ammoToAddd, int cost);
    void UpdateCurrentAmmo(int index);
    void DisableAllWeapons();

    // What the profile holds of an entry (rounds, health kits or repair kits); 0 beyond 7.
    static int Stock(int index);

protected:
    // firstWeaponBtn takes the keyboard / gamepad focus as the shop is shown.
    void FocusFirstWeapon();
    // The differences of the two shops.
    virtual void ShowStage() {}
    virtual void ShowEntryIcons(int index) { (void)index; }
    virtual void NoCash() = 0;
    virtual void Charged(int newBalance) = 0;

private:
    static void AddStock(int index, int amount);
    WeaponsAmmo* Entry(int index);
};

}  // namespace game
