#pragma once
// The player's weapon slots: shows the firearm of the chosen slot and hides
// the others, switches to bare fists, arranges the HUD controls that suit the
// slot, drops a loose copy of the held firearm when the player dies, hands a
// purchase to every firearm and throws grenades. Sits on a child of the
// player, beside the firearm objects, and moves onto the hand's grip; every
// stay starts on fists.
//
// Keyboard and mouse reach it as a shooter's: number keys 1-6 pick slots 0-5,
// 0 the fists; the "Next Weapon" / "Previous Weapon" buttons (the mouse
// wheel) step through fists and the slots in turn.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonStateController;
class ThirdPersonUserControl;
class Weapon;

class ThirdPersonWeaponsController : public engine::Component {
public:
    static constexpr float kGrenadeReleaseDelay = 1.1f;  // game time, the throw reaching the release
    static constexpr float kGrenadeForwardImpulse = 8;
    static constexpr float kGrenadeUpImpulse = 7;
    static constexpr float kReenableDelay = 0.1f;

    // --- settings and state, in declaration order ---
    std::vector<engine::Ref<engine::GameObject>> weapons;
    std::string grenade;  // template name
    engine::Ref<engine::Transform> grenadeThrowPoint;
    engine::Ref<Weapon> currentWeapon;
    int currentWeaponIndex = 0;
    engine::Ref<ThirdPersonStateController> thirdPersonStateController;
    engine::Ref<ThirdPersonUserControl> thirdPersonUserControl;
    bool onFists = true;  // state: bare hands (currentWeapon still names the last firearm)
    // The grip the firearms are held in (a bone of the figure); the controller
    // and its firearms move onto it when created. Empty: they stay where placed.
    engine::Ref<engine::Transform> hand;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Fist();
    // Takes the firearm of slot `Index`; a slot outside `weapons` is refused and logged.
    void SelectWeapon(int Index);
    void PlayerDied();
    void UpdateAmmoAfterBuying();
    // Starts `GrenadeThrow` without the throw animation (event lists).
    void ThrowGrenade();
    // The firearm in hand, or null on fists.
    Weapon* HeldWeapon() const;

    engine::Sequence GrenadeThrow();
    engine::Sequence EnableCurrentWeapon();

private:
    void HideAllWeapons();
    void StepSlot(int direction);
    void DropCopy(const Weapon& held);
};

}  // namespace game
