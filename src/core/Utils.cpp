/*
 * Turns named profile calls into integer reads and writes on the current world's preference store,
 * all of them passing through Read and Write. Nothing is cached here, so each getter asks the
 * store again. With no world running, an error is logged, getters answer with their fallback and
 * setters drop the value. The three flags bypass the store and live in static memory.
 */
#include "core/Utils.h"

#include "platform/engine/Log.h"
#include "platform/engine/ProcessFlags.h"
#include "platform/engine/World.h"

namespace game {

using engine::World;

bool Utils::isAnyMissionActive = false;
bool Utils::isTutorialActive = false;
bool Utils::isTutorial2Active = false;

namespace {

// Looked up again on each access, because the pointer comes from whichever world is current and
// must not be kept past it.
engine::PreferenceStore* Store() {
    World* world = World::Current();
    if (!world) {
        engine::Log::Error("The profile was used with no world running");
        return nullptr;
    }
    return &world->prefs;
}

int Read(const std::string& key, int fallback) {
    engine::PreferenceStore* store = Store();
    return store ? store->GetInt(key, fallback) : fallback;
}

void Write(const std::string& key, int value) {
    if (engine::PreferenceStore* store = Store()) store->SetInt(key, value);
}

// Indexed by weapon slot. DefaultWeaponAmmo takes its upper bound from the array's length, so a
// new entry extends the range by itself.
constexpr int kDefaultAmmo[] = {24, 36, 60, 200, 10, 5};

}  // namespace

int Utils::InventoryCoins() { return Read("Coins", 100); }
void Utils::InventoryCoins(int noOfCoins) { Write("Coins", noOfCoins); }
int Utils::InventoryHealthKits() { return Read("HealthKit", 0); }
void Utils::InventoryHealthKits(int noOfHealthKits) { Write("HealthKit", noOfHealthKits); }
int Utils::InventoryCarRepairKits() { return Read("CarRepairKit", 0); }
void Utils::InventoryCarRepairKits(int noOfCarRepairKits) { Write("CarRepairKit", noOfCarRepairKits); }
int Utils::InventoryVests() { return Read("Vest", 0); }
void Utils::InventoryVests(int noOfVests) { Write("Vest", noOfVests); }

// Slot 2 gives "Weapon2Ammo". Changing this format would cut players off from counts already saved
// under the old keys.
std::string Utils::WeaponAmmoKey(int index) { return "Weapon" + std::to_string(index) + "Ammo"; }

// Slot 3 gives 200, while slots 6 and -1 fail the range test and give 0 instead of reading outside
// the array.
int Utils::DefaultWeaponAmmo(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kDefaultAmmo)) ? kDefaultAmmo[index] : 0;
}

int Utils::InventoryWeaponsAmmo(int index) { return Read(WeaponAmmoKey(index), DefaultWeaponAmmo(index)); }
void Utils::InventoryWeaponsAmmo(int index, int ammo) { Write(WeaponAmmoKey(index), ammo); }

// The fallback cannot be 0, which already means that the first mission is done.
int Utils::MissionsCompleted() { return Read("MissionsCompleted", -1); }
void Utils::MissionsCompleted(int completedMissionIndex) { Write("MissionsCompleted", completedMissionIndex); }

int Utils::isFirstTime() { return Read("FirstTime", 0); }
void Utils::isFirstTime(int option) { Write("FirstTime", option == 1 ? 1 : 0); }

bool Utils::PrivacyPolicy() { return Read("PRIVACY_POLICY", 0) == 1; }
void Utils::PrivacyPolicy(bool accepted) { Write("PRIVACY_POLICY", accepted ? 1 : 0); }

void Utils::RegisterFlags() {
    using engine::ProcessFlags;
    ProcessFlags::Register("Utils.isAnyMissionActive", [] { return isAnyMissionActive; },
                           [](bool v) { isAnyMissionActive = v; });
    ProcessFlags::Register("Utils.isTutorialActive", [] { return isTutorialActive; },
                           [](bool v) { isTutorialActive = v; });
    ProcessFlags::Register("Utils.isTutorial2Active", [] { return isTutorial2Active; },
                           [](bool v) { isTutorial2Active = v; });
    // A new world is a new run of the game: the flags start false.
    World::AddProcessResetHook([] { isAnyMissionActive = isTutorialActive = isTutorial2Active = false; });
}

}  // namespace game
