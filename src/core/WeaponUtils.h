#pragma once
// Process-wide flags shared by every firearm and the aiming aids.
namespace game {

class WeaponUtils {
public:
    static bool isShooting;   // a shot sequence of the current firearm is running
    static bool isReloading;  // the current firearm is reloading
    static void RegisterFlags();
};

}  // namespace game
