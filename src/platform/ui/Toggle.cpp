/*
 * Keeps an on/off state, flips it on clicks and mirrors it in the check mark's alpha.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (on == value) return;
    on = value;
    UpdateGraphic();
    // Runs after the state and graphic are updated, so a listener sees both as new.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->rendererAlpha = on ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetIsOn(!on);
}

}  // namespace engine
