#pragma once
// The city's heads-up display: references to every HUD widget and small
// operations that other components call whenever a value they own changes.
// It keeps no game state of its own; each operation writes what it is given.
// Waits of its sequences are in game time (they stop while paused).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Popup;
class CashCounterAnim;

class UIManager : public engine::Component {
public:
    static UIManager* Instance();

    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> minimapRig;
    engine::Ref<engine::GameObject> shopCanvas;
    engine::Ref<Popup> popUp;
    engine::Ref<engine::Image> healthBar, vestBar, staminaBar, carHealthBar;
    engine::Ref<engine::Image> ammoCountImg;
    engine::Ref<engine::Text> currentAmmoText, totalAmmoText;
    engine::Ref<engine::GameObject> reloadingText;  // shown while a firearm reloads
    engine::Ref<engine::Text> noOfCarRepairKits, noOfHealthKits, noOfVests;
    engine::Ref<engine::Text> respectText, wastedText, missionFailedText;
    engine::Ref<engine::Text> ScreenInsText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Image> fader, screenDamageOverlay, vignette;
    engine::Ref<engine::GameObject> infoBtn, dashBtn, jumpBtn, fireBtn, zoomBtn, fistBtn, cursor, scope;
    engine::Ref<engine::Image> loadingPanel, getMoreHealthKitPanel, getMoreCarRepairKitPanel, selectWeaponPanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Button> getRewardBtn, get2XRewardBtn;
    engine::Ref<engine::Image> selectedFist;
    std::vector<engine::Ref<engine::Image>> selectedWeapon;

    void Awake() override;
    void Start() override;

    // Bars take values out of 100; the image clamps the fill to [0, 1].
    void UpdateHealth(float health);
    void UpdateVest(float vestHealth);
    void ShowHideVestBar(bool show);
    void UpdateStamina(float stamina);
    void UpdateCarHealth(float carHealth);
    void ShowHideCarHealthBar(bool show);
    void UpdateBulletsText(int currentAmmo, int totalAmmo);
    void ShowHideBulletsText(bool show);
    void ShowHideReloading(bool show);
    void UpdateSelectedWeapon(int index, bool fist);

    void ShowHideFireBtn(bool show);
    void ShowHideZoomBtn(bool show);
    void ShowHideCursor(bool show);
    void ShowHideFistBtn(bool show);
    void ShowHideScope(bool show);
    void ShowHideGetBulletsBtn(bool show);
    void ZoomMode(bool isZoomed);

    void ShowWasted();
    void DisableWasted();
    void ShowMissionFailed();
    void DisableMissionFailed();
    void ShowMissionPopUp(std::string msg);
    void ShowMissionPopUp();
    void ShowRespect();
    void ShowRespectWithReward(int reward);
    void ShowRewardPanel(int rewardAmount);
    void DisableRewardPanel();
    void GetReward(int rewardAmount);
    void Get2XReward(int rewardAmount);
    void Fade();
    void ScreenDamage();

    engine::Sequence DisableRespect();
    engine::Sequence DisableRespectWithReward(int reward);
    engine::Sequence ShowRewardAmount(engine::Ref<CashCounterAnim> counter, int rewardAmount);
    // The damage flash; several may overlap.
    engine::Sequence DamageOnHit();

private:
    static void Show(const engine::Component* widget, bool show);
    static void Show(engine::GameObject* object, bool show);
    static void SetFill(engine::Image* image, float value);
    // Shows a banner and replays the tween animation on it.
    static void ShowBanner(engine::Text* banner);
};

}  // namespace game
