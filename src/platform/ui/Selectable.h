#pragma once
// Base of the controls (Button, Slider, Toggle): the interactable switch and
// the colour tint of the target graphic (normal, pressed, disabled). A control
// reacts only while it is interactable, enabled, active, and every canvas
// group above it is interactable. Tints apply at once (no cross-fade):
// disabled, else pressed, else focused (selectedColor; focus comes from the
// FocusGroup the control is in), else normal.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
public:
    enum class Transition : int { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    bool isPointerDown = false;  // run-time state
    bool hasFocus = false;       // run-time state, set by its FocusGroup

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    // Tint for the current state (white when the transition is None).
    Color CurrentTint() const { return TintFor(IsInteractable()); }
    Color TintFor(bool interactableNow) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace engine
