/*
 * Invokes onClick for clicks of button 0 while interactable; other clicks do nothing.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
