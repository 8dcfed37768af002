#include "player/WeaponSelectionGameplay.h"

#include <string>

#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/packages/analytics/EventAnalytics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

namespace {
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void SetGroup(CanvasGroup* group, bool on) {
    if (!group) return;
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
    if (GraphicRaycaster* receiver = group->GetComponent<GraphicRaycaster>()) receiver->SetEnabled(on);
}
}  // namespace

void WeaponSelectionGameplay::OnEnable() {
    Activate(true);
    if (Text* t = coinsText.Get()) t->text = std::to_string(Utils::InventoryCoins());
    SelectWeapon(0);
    FocusFirstWeapon();
    analytics::EventAnalytics::CustomEvent("In Game Weapon Selection");
}

void WeaponSelectionGameplay::OnDisable() {
    Activate(false);
    Show(weaponParent.Get(), false);
}

void WeaponSelectionGameplay::Activate(bool option) {
    if (option) {
        Show(ui_Camera.Get(), true);
        for (CanvasGroup* group : {miniMapCanvasGroup.Get(), mainCanvasCanvasGroup.Get(), touchControlsCanvasGroup.Get()})
            SetGroup(group, false);
        return;
    }
    Show(ui_Camera.Get(), false);
    for (CanvasGroup* group : {miniMapCanvasGroup.Get(), mainCanvasCanvasGroup.Get(), touchControlsCanvasGroup.Get()})
        SetGroup(group, true);
}

void WeaponSelectionGameplay::ShowStage() { Show(weaponParent.Get(), true); }

void WeaponSelectionGameplay::ShowEntryIcons(int index) {
    Show(bulletsIconInAmmoText.Get(), index < kHealthKitEntry);
    Show(heartIconInAmmoText.Get(), index == kHealthKitEntry);
    Show(wrenchIconInAmmoText.Get(), index == kRepairKitEntry);
}

void WeaponSelectionGameplay::NoCash() {
    Show(weaponParent.Get(), false);
    Show(noCashPanel.Get(), true);
}

void WeaponSelectionGameplay::Charged(int newBalance) {
    Utils::InventoryCoins(newBalance);
    if (Text* t = coinsText.Get()) t->text = std::to_string(newBalance);
}

}  // namespace game
