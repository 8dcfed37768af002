#include "player/WeaponSelection.h"

#include "core/MainMenuManager.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/packages/analytics/EventAnalytics.h"

namespace game {

using namespace engine;

void WeaponSelection::OnEnable() {
    SelectWeapon(0);
    FocusFirstWeapon();
    analytics::EventAnalytics::CustomEvent("Weapon Selection");
}

void WeaponSelection::NoCash() {
    if (MainMenuManager* menu = mainMenuManager.Get())
        if (GameObject* panel = menu->noCash.Get()) panel->SetActive(true);
}

void WeaponSelection::Charged(int newBalance) {
    if (MainMenuManager* menu = mainMenuManager.Get()) menu->UpdateCoins(newBalance);
    else Utils::InventoryCoins(newBalance);
}

}  // namespace game
