#include "platform/ui/Graphic.h"

#include "platform/ui/Selectable.h"

namespace engine {

void Graphic::SetTintSource(Selectable* source) { tintSource = source; }

Selectable* Graphic::TintSource() const { return static_cast<Selectable*>(tintSource.Get()); }

Color Graphic::EffectiveColor(bool groupsInteractable) const {
    Color c = color;
    if (Selectable* s = TintSource(); s && s->IsActiveAndEnabled()) {
        Color tint = s->TintFor(s->interactable && groupsInteractable);
        c = Color{math::Clamp01(c.r * tint.r), math::Clamp01(c.g * tint.g), math::Clamp01(c.b * tint.b),
                  math::Clamp01(c.a * tint.a)};
    }
    c.a *= math::Clamp01(rendererAlpha);
    return c;
}

}  // namespace engine
