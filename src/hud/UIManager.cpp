#include "hud/UIManager.h"

#include "core/GameStateManager.h"
#include "hud/CashCounterAnim.h"
#include "hud/DamageFlash.h"
#include "hud/Popup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

UIManager* UIManager::Instance() { return Singleton<UIManager>::Instance(); }

void UIManager::Awake() { Singleton<UIManager>::Claim(*this); }

// The mission-failed and respect banners are not touched here, so they keep whatever state they
// already have.
void UIManager::Start() {
    DisableWasted();
    ShowHideVestBar(false);
    ShowHideCarHealthBar(false);
}

void UIManager::Show(const Component* widget, bool show) {
    if (widget) widget->gameObject().SetActive(show);
}

void UIManager::Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

// A value of 75 becomes a fill of 0.75.
void UIManager::SetFill(Image* image, float value) {
    if (image) image->SetFillAmount(value / 100.0f);
}

void UIManager::ShowBanner(Text* banner) {
    if (!banner) return;
    banner->gameObject().SetActive(true);
    if (auto* tween = banner->GetComponent<TweenAnimation>()) tween->Restart();
}

void UIManager::UpdateHealth(float health) { SetFill(healthBar.Get(), health); }
void UIManager::UpdateVest(float vestHealth) { SetFill(vestBar.Get(), vestHealth); }
void UIManager::UpdateStamina(float stamina) { SetFill(staminaBar.Get(), stamina); }
void UIManager::UpdateCarHealth(float carHealth) { SetFill(carHealthBar.Get(), carHealth); }

// The bar's parent is switched, not the bar, so everything grouped with it under that parent
// appears and disappears too.
void UIManager::ShowHideVestBar(bool show) {
    if (Image* bar = vestBar.Get()) Show(bar->gameObject().Parent(), show);
}

void UIManager::ShowHideCarHealthBar(bool show) {
    if (Image* bar = carHealthBar.Get()) Show(bar->gameObject().Parent(), show);
}

void UIManager::UpdateBulletsText(int currentAmmo, int totalAmmo) {
    if (Text* t = currentAmmoText.Get()) t->text = std::to_string(currentAmmo);
    if (Text* t = totalAmmoText.Get()) t->text = std::to_string(totalAmmo);
}

void UIManager::ShowHideBulletsText(bool show) { Show(ammoCountImg.Get(), show); }
void UIManager::ShowHideReloading(bool show) { Show(reloadingText.Get(), show); }

// All markers are hidden before one is shown, so at most one stays visible. With fist set, index
// is ignored; an index outside the list leaves every marker hidden.
void UIManager::UpdateSelectedWeapon(int index, bool fist) {
    Show(selectedFist.Get(), false);
    for (auto& image : selectedWeapon) Show(image.Get(), false);
    if (fist) {
        Show(selectedFist.Get(), true);
    } else if (index >= 0 && index < static_cast<int>(selectedWeapon.size())) {
        Show(selectedWeapon[static_cast<size_t>(index)].Get(), true);
    }
}

void UIManager::ShowHideFireBtn(bool show) { Show(fireBtn.Get(), show); }
void UIManager::ShowHideZoomBtn(bool show) { Show(zoomBtn.Get(), show); }
void UIManager::ShowHideCursor(bool show) { Show(cursor.Get(), show); }
void UIManager::ShowHideFistBtn(bool show) { Show(fistBtn.Get(), show); }
void UIManager::ShowHideScope(bool show) { Show(scope.Get(), show); }
void UIManager::ShowHideGetBulletsBtn(bool) {}

// Leaving zoom hides the fire button as well as the scope, so a caller that still wants it must
// call ShowHideFireBtn(true) afterwards.
void UIManager::ZoomMode(bool isZoomed) {
    Show(infoBtn.Get(), !isZoomed);
    Show(dashBtn.Get(), !isZoomed);
    Show(jumpBtn.Get(), !isZoomed);
    Show(minimapRig.Get(), !isZoomed);
    Show(scope.Get(), isZoomed);
    Show(fireBtn.Get(), isZoomed);
}

void UIManager::ShowWasted() { ShowBanner(wastedText.Get()); }
void UIManager::DisableWasted() { Show(wastedText.Get(), false); }
void UIManager::ShowMissionFailed() { ShowBanner(missionFailedText.Get()); }
void UIManager::DisableMissionFailed() { Show(missionFailedText.Get(), false); }

// Both texts are written before the animation restarts, so the pop-up never plays with the
// previous message.
void UIManager::ShowMissionPopUp(std::string msg) {
    if (Popup* p = popUp.Get()) {
        if (Text* t = p->_text.Get()) t->text = msg;
    }
    if (Text* t = ScreenInsText.Get()) t->text = msg;
    ShowMissionPopUp();
}

void UIManager::ShowMissionPopUp() {
    if (Popup* p = popUp.Get()) p->ShowPopup();
}

void UIManager::ShowRespect() {
    ShowBanner(respectText.Get());
    StartSequence("DisableRespect", DisableRespect());
}

void UIManager::ShowRespectWithReward(int reward) {
    ShowBanner(respectText.Get());
    StartSequence("DisableRespectWithReward", DisableRespectWithReward(reward));
}

// The panel is activated first so that the counter's OnEnable can put "0" in the text before
// CountUp reads its starting number from it.
void UIManager::ShowRewardPanel(int rewardAmount) {
    GameObject* panel = rewardPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    Ref<CashCounterAnim> counter(panel->GetComponentInChildren<CashCounterAnim>(true));
    StartSequence("ShowRewardAmount", ShowRewardAmount(counter, rewardAmount));
}

void UIManager::DisableRewardPanel() { Show(rewardPanel.Get(), false); }

// Dropping the listeners after paying keeps a later click from paying the same reward again.
void UIManager::GetReward(int rewardAmount) {
    if (GameStateManager* gsm = GameStateManager::Instance()) gsm->AddCoins(rewardAmount);
    if (Button* b = getRewardBtn.Get()) b->onClick.RemoveAllListeners();
}

void UIManager::Get2XReward(int rewardAmount) {
    if (GameStateManager* gsm = GameStateManager::Instance()) gsm->AddCoins(2 * rewardAmount);
    if (Button* b = get2XRewardBtn.Get()) b->onClick.RemoveAllListeners();
}

void UIManager::Fade() { Show(fader.Get(), true); }

void UIManager::ScreenDamage() { StartSequence("DamageOnHit", DamageOnHit()); }

Sequence UIManager::DisableRespect() {
    co_await GameSeconds(5);
    Show(respectText.Get(), false);
}

Sequence UIManager::DisableRespectWithReward(int reward) {
    co_await GameSeconds(2);
    ShowRewardPanel(reward);
    co_await GameSeconds(5);
    Show(respectText.Get(), false);
}

Sequence UIManager::ShowRewardAmount(Ref<CashCounterAnim> counter, int rewardAmount) {
    co_await GameSeconds(0.7f);
    if (CashCounterAnim* c = counter.Get()) c->CountUp(static_cast<float>(rewardAmount));
    if (Button* b = getRewardBtn.Get()) {
        b->onClick.AddListener(*this, [this, rewardAmount] { GetReward(rewardAmount); });
    }
}

Sequence UIManager::DamageOnHit() { return DamageFlash(screenDamageOverlay, world().random.Range(0.5f, 0.7f)); }

}  // namespace game
