#include "platform/graphics/LookPart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/FigureLookSet.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine {

void LookPart::Apply(const FigureLookSet& look) {
    bool shown = (feature.empty() || look.Has(feature)) && (withoutFeature.empty() || !look.Has(withoutFeature));
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (renderer) {
        renderer->SetEnabled(shown);
        Color color;
        if (!slot.empty()) {
            if (look.SlotColor(slot, color)) renderer->color = Color{color.r, color.g, color.b, renderer->color.a};
            else Log::Warning("LookPart on '" + gameObject().Path() + "': no colour slot '" + slot + "'");
        }
    }
    if (!widens) return;
    if (!baseCaptured) {
        baseScale = transform().localScale();
        baseCaptured = true;
    }
    float build = look.build > 0 ? look.build : 1.0f;
    transform().SetLocalScale(Vector3(baseScale.x * build, baseScale.y, baseScale.z * build));
}

}  // namespace engine
