#pragma once
// The weapon shop opened during play: while shown, the minimap, the HUD and
// the touch controls are faded out and ignore touches, and a preview camera
// shows the chosen item on its stage. Closing it restores all three. The
// shop's close control also refreshes the firearms and the kit counts from
// the profile (ThirdPersonWeaponsController.UpdateAmmoAfterBuying,
// GameStateManager.UpdateKitsUI), as designers wire it.
#include "platform/engine/Ref.h"
#include "player/WeaponShop.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WeaponSelectionGameplay : public WeaponShop {
public:
    engine::Ref<engine::CanvasGroup> miniMapCanvasGroup, touchControlsCanvasGroup, mainCanvasCanvasGroup;
    engine::Ref<engine::GameObject> ui_Camera;
    engine::Ref<engine::GameObject> noCashPanel;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::GameObject> bulletsIconInAmmoText, heartIconInAmmoText, wrenchIconInAmmoText;

    void OnEnable() override;
    void OnDisable() override;

    void Activate(bool option);

protected:
    void ShowStage() override;
    void ShowEntryIcons(int index) override;
    void NoCash() override;
    void Charged(int newBalance) override;
};

}  // namespace game
