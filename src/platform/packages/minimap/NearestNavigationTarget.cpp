#include "platform/packages/minimap/NearestNavigationTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/minimap/HudNavigationElement.h"
#include "platform/packages/minimap/MapIcon.h"

namespace engine {

HudNavigationElement* NearestNavigationTarget::Current() const {
    for (const Ref<HudNavigationElement>& ref : elements)
        if (HudNavigationElement* e = ref.Get(); e && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

void NearestNavigationTarget::Start() { Pick(); }

void NearestNavigationTarget::Update() {
    if (world().clock.time < nextPick) return;
    Pick();
}

void NearestNavigationTarget::Pick() {
    nextPick = world().clock.time + interval;
    const Transform* from = player.Get();
    if (!from) return;
    HudNavigationElement* best = nullptr;
    float bestDistance = 0;
    for (const Ref<HudNavigationElement>& ref : elements) {
        HudNavigationElement* e = ref.Get();
        if (!e || !e->gameObject().activeInHierarchy()) continue;
        Vector3 at = e->transform().position(), forward;
        if (const MapIcon* icon = e->GetComponent<MapIcon>(); icon && !icon->Marked(at, forward)) continue;
        Vector3 d = at - from->position();
        float distance = d.x * d.x + d.z * d.z;
        if (!best || distance < bestDistance) {
            best = e;
            bestDistance = distance;
        }
    }
    for (const Ref<HudNavigationElement>& ref : elements)
        if (HudNavigationElement* e = ref.Get(); e && e->IsEnabled() != (e == best)) e->SetEnabled(e == best);
}

}  // namespace engine
