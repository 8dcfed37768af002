#include "platform/graphics/FigureLook.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/LookPart.h"

namespace engine {

void FigureLook::Awake() {
    if (!looks.empty()) ApplyLook(look);
}

const FigureLookSet* FigureLook::Current() const {
    return look >= 0 && look < lookCount() ? &looks[static_cast<size_t>(look)] : nullptr;
}

bool FigureLook::ApplyLook(int index) {
    if (index < 0 || index >= lookCount()) {
        Log::Error("FigureLook on '" + gameObject().Path() + "': look " + std::to_string(index) + " is not one of its " +
                   std::to_string(lookCount()) + " looks");
        return false;
    }
    look = index;
    Apply(looks[static_cast<size_t>(index)]);
    return true;
}

bool FigureLook::ApplyLookNamed(const std::string& name) {
    for (int i = 0; i < lookCount(); ++i)
        if (looks[static_cast<size_t>(i)].name == name) return ApplyLook(i);
    Log::Error("FigureLook on '" + gameObject().Path() + "': no look named '" + name + "'");
    return false;
}

void FigureLook::Apply(const FigureLookSet& set) {
    float height = std::isfinite(set.height) && set.height > 0.5f && set.height < 3.0f ? set.height : ModelHeight;
    transform().SetLocalScale(Vector3(height / ModelHeight));
    for (LookPart* part : gameObject().GetComponentsInChildren<LookPart>(true)) part->Apply(set);
}

}  // namespace engine
