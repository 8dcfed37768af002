#include "core/Utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

// Counts are never negative, whatever a caller or an old profile holds.
int ReadCount(const std::string& key, int fallback) { return std::max(0, Read(key, fallback)); }
void WriteCount(const std::string& key, int value) { Write(key, std::max(0, value)); }

// Indexed by weapon slot. DefaultWeaponAmmo takes its upper bound from the array's length, so a
// new entry extends the range by itself.
constexpr int kDefaultAmmo[] = {24, 36, 60, 200, 10, 5};

}  // namespace

int Utils::InventoryCoins() { return ReadCount("Coins", 100); }
void Utils::InventoryCoins(int noOfCoins) { WriteCount("Coins", noOfCoins); }
int Utils::InventoryHealthKits() { return ReadCount("HealthKit", 0); }
void Utils::InventoryHealthKits(int noOfHealthKits) { WriteCount("HealthKit", noOfHealthKits); }
int Utils::InventoryCarRepairKits() { return ReadCount("CarRepairKit", 0); }
void Utils::InventoryCarRepairKits(int noOfCarRepairKits) { WriteCount("CarRepairKit", noOfCarRepairKits); }
int Utils::InventoryVests() { return ReadCount("Vest", 0); }
void Utils::InventoryVests(int noOfVests) { WriteCount("Vest", noOfVests); }

int Utils::AddToCount(int count, int delta) {
    int64_t sum = static_cast<int64_t>(std::max(0, count)) + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

// Slot 2 gives "Weapon2Ammo". Changing this format would cut players off from counts already saved
// under the old keys.
std::string Utils::WeaponAmmoKey(int index) { return "Weapon" + std::to_string(index) + "Ammo"; }

// Slot 3 gives 200, while slots 6 and -1 fail the range test and give 0 instead of reading outside
// the array.
int Utils::DefaultWeaponAmmo(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kDefaultAmmo)) ? kDefaultAmmo[index] : 0;
}

int Utils::InventoryWeaponsAmmo(int index) { return ReadCount(WeaponAmmoKey(index), DefaultWeaponAmmo(index)); }
void Utils::InventoryWeaponsAmmo(int index, int ammo) { WriteCount(WeaponAmmoKey(index), ammo); }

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
