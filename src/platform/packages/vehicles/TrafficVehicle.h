#pragma once
// The vehicle package's record on every drivable or traffic vehicle: who is
// in it, its health and its damage entry.
//
// TakeDamage is the one damage entry (firearms, grenades, rockets, crashes):
// ignored while the 0.5 s guard after a hit runs or once wrecked; lowers
// health, raises `OnDamaged`, and at 0 runs Death(), which stops the
// vehicle's sequences and raises `OnDeath`. Effects that belong to the game
// (smoke, the blast, the HUD bar) hang on those lists and on the C++
// listeners of the same lists.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/packages/vehicles/VehicleStatus.h"

namespace engine {

class TrafficVehicle : public Component {
public:
    VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
    float health = 100;
    float maxHealth = 100;
    bool isPolice = false;
    bool canTakeDamage = true;
    float timeSinceLastDamage = 0;   // game time of the last hit that counted
    float damageGuard = 0.5f;        // s after a hit during which hits are ignored
    EventList OnDamaged;
    EventList OnDeath;
    EventList OnRepaired;
    EventList OnPlayerGotIntoVehicle;

    void TakeDamage(int damage);
    void Death();
    void SetCanTakeDamage() { canTakeDamage = true; }
    // Back to full health; a wreck (health 0) stays a wreck. Returns whether it was repaired.
    bool Repair();
    // The player took this vehicle (once per ride).
    void PlayerGotIntoVehicle();
    bool IsWrecked() const { return health <= 0; }
};

}  // namespace engine
