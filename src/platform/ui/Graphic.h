#pragma once
// Base of drawn widgets (Image, Text). A graphic with raycastTarget takes
// touches within its rectangle; one without is drawn but lets them through.
// rendererAlpha is run-time fading that leaves `color` as designed (a
// toggle's check mark uses it); tint comes from the control whose target
// graphic this is (pressed / disabled colours).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Selectable;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    float rendererAlpha = 1;  // run-time state

    // color × control tint, alpha × rendererAlpha (canvas-group alpha not
    // included); `groupsInteractable`: whether the canvas groups above allow
    // interaction (the walk knows it; a control above a locked group tints disabled).
    Color EffectiveColor(bool groupsInteractable) const;
    // Sets the colour's alpha only (fades keep the designed RGB).
    void SetAlpha(float a) { color.a = a; }

    // The control that tints this graphic; set by Selectable.
    void SetTintSource(Selectable* source);
    Selectable* TintSource() const;

private:
    Ref<Component> tintSource;  // a Selectable
};

}  // namespace engine
