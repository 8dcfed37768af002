#include "platform/packages/vehicles/TrafficVehicle.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace engine {

void TrafficVehicle::TakeDamage(int damage) {
    if (!canTakeDamage || health <= 0) return;
    health = std::max(0.0f, health - static_cast<float>(damage));
    timeSinceLastDamage = Time().time;
    OnDamaged.Invoke();
    if (health <= 0) Death();
    if (damageGuard > 0) {
        canTakeDamage = false;
        Invoke("SetCanTakeDamage", damageGuard);
    }
}

void TrafficVehicle::Death() {
    StopAllSequences();
    OnDeath.Invoke();
}

bool TrafficVehicle::Repair() {
    if (health <= 0) return false;
    health = maxHealth;
    OnRepaired.Invoke();
    return true;
}

void TrafficVehicle::PlayerGotIntoVehicle() { OnPlayerGotIntoVehicle.Invoke(); }

}  // namespace engine
