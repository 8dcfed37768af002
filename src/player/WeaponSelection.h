#pragma once
// The weapon shop of the main menu: shown with the menu's shop, it opens on
// entry 0; a sale's new balance goes through the main menu's coin display,
// and too few coins show the menu's no-cash panel.
#include "platform/engine/Ref.h"
#include "player/WeaponShop.h"

namespace game {

class MainMenuManager;

class WeaponSelection : public WeaponShop {
public:
    engine::Ref<MainMenuManager> mainMenuManager;

    void OnEnable() override;

protected:
    void NoCash() override;
    void Charged(int newBalance) override;
};

}  // namespace game
