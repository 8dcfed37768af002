/*
 * Holds a named button of the "touch" input source from pointer down until pointer up or disable.
 */
#include "platform/ui/TouchButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

void TouchButton::OnPointerDown(const PointerEventData&) {
    // Interactability is checked only at the press, so a group switched off later does not by
    // itself release the button.
    if (held || !CanvasGroup::Effective(gameObject()).interactable) return;
    if (buttonName.empty()) {
        Log::Warning("TouchButton on '" + gameObject().name + "' has no buttonName; the touch is ignored");
        return;
    }
    world().System<TouchInput>().Source("touch").SetButton(buttonName, true);
    heldName = buttonName;
    held = true;
}

void TouchButton::OnPointerUp(const PointerEventData&) { Release(); }

void TouchButton::OnDisable() { Release(); }

void TouchButton::Release() {
    // Makes Release harmless after an ignored press, or when a disable follows a pointer up.
    if (!held) return;
    world().System<TouchInput>().Source("touch").SetButton(heldName, false);
    held = false;
}

}  // namespace engine
