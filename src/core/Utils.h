#pragma once
// The persisted profile: the only code that knows the preference keys. Every
// getter reads the store and every setter writes it at once (the store makes
// each write durable by the end of the frame). Also three process-wide flags
// that live for the run, start false and are not persisted.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace game {

class Utils {
public:
    static int InventoryCoins();
    static void InventoryCoins(int noOfCoins);
    static int InventoryHealthKits();
    static void InventoryHealthKits(int noOfHealthKits);
    static int InventoryCarRepairKits();
    static void InventoryCarRepairKits(int noOfCarRepairKits);
    static int InventoryVests();
    static void InventoryVests(int noOfVests);
    // Rounds owned for the firearm in a weapon slot, magazine included.
    // Slots 0..5 have their own defaults; any other slot has an entry of its
    // own with a default of 0.
    static int InventoryWeaponsAmmo(int index);
    static void InventoryWeaponsAmmo(int index, int ammo);
    // Zero-based index of the last story mission completed; -1 when none.
    static int MissionsCompleted();
    static void MissionsCompleted(int completedMissionIndex);
    // 1 once the first-run tutorial was cleared. Any option but 1 stores 0.
    static int isFirstTime();
    static void isFirstTime(int option);
    static bool PrivacyPolicy();
    static void PrivacyPolicy(bool accepted);

    // count + delta held within [0, INT_MAX]: coin, kit and ammunition counts
    // never wrap. The count setters and getters above also hold negatives at 0.
    static int AddToCount(int count, int delta);

    static std::string WeaponAmmoKey(int index);
    static int DefaultWeaponAmmo(int index);

    // In-place Fisher–Yates from the end with the caller's generator.
    template <class T>
    static std::vector<T>& Shuffler(engine::Random& rng, std::vector<T>& array) {
        for (size_t n = array.size(); n > 1; --n) {
            size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
            std::swap(array[n - 1], array[k]);
        }
        return array;
    }

    static bool isAnyMissionActive;
    static bool isTutorialActive;
    static bool isTutorial2Active;

    // Process reset and script access for the flags; called once by registration.
    static void RegisterFlags();
};

}  // namespace game
