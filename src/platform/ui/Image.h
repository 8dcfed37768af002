#pragma once
// A sprite (by name) or a plain coloured rectangle. A Filled image shows only
// fillAmount of itself, by fill method and origin; fillAmount is always
// within [0, 1] (a bar fed health / 100 at 150 health shows full).
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class TypeRegistry;

class Image : public Graphic {
public:
    enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the
    // corner or edge the fill starts from (0 bottom / bottom-left, then clockwise).
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const;
    // Clamped to [0, 1]; a NaN is refused and logged.
    void SetFillAmount(float amount);

private:
    friend void RegisterUIComponents(TypeRegistry& registry);
    float fill = 1;
};

}  // namespace engine
