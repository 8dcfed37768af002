#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

Color Selectable::TintFor(bool interactableNow) const {
    if (transition == Transition::None) return Color{1, 1, 1, 1};
    Color c = !interactableNow ? colors.disabledColor
              : isPointerDown  ? colors.pressedColor
              : hasFocus       ? colors.selectedColor
                               : colors.normalColor;
    // Not clamped here: a tint above 1 brightens; the graphic clamps the result.
    float m = std::max(colors.colorMultiplier, 0.0f);
    return Color{c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (Graphic* g = targetGraphic.Get()) g->SetTintSource(this);
}

void Selectable::OnDisable() {
    isPointerDown = false;
    hasFocus = false;
    if (Graphic* g = targetGraphic.Get(); g && g->TintSource() == this) g->SetTintSource(nullptr);
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (event.button == 0 && IsInteractable()) isPointerDown = true;
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // No interactable test here: a control locked during the press must still be released.
    if (event.button == 0) isPointerDown = false;
}

}  // namespace engine
