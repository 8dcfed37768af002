#pragma once
// The weapon shop's catalogue records, set by designers per entry.
#include <string>

namespace game {

// How a firearm is shown (entries 0 to 5): display values from 0 to 1 for
// the three bars, independent of the firearm's own settings.
struct WeaponsSpecs {
    std::string weaponName;
    float damage = 0;
    float fireRate = 0;
    float mag = 0;
};

// What one pack of an entry (0 to 7) holds and costs, and the stock shown.
struct WeaponsAmmo {
    int ammoToAdd = 0;
    int ammoPrice = 0;
    int currentAmmo = 0;
};

}  // namespace game
