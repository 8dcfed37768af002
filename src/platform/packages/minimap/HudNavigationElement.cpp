#include "platform/packages/minimap/HudNavigationElement.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void HudNavigationElement::OnEnable() { Show(worldMarker.Get(), true); }

void HudNavigationElement::OnDisable() {
    Show(worldMarker.Get(), false);
    if (RectTransform* r = indicator.Get()) Show(&r->gameObject(), false);
    if (RectTransform* r = arrow.Get()) Show(&r->gameObject(), false);
}

}  // namespace engine
