#pragma once
// A shaped part of a figure (its MeshRenderer) that FigureLook recolours:
// `slot` is one of "skin", "hair", "shirt", "sleeves", "trousers", "shoes",
// "accent", or empty to keep its own colour. A part with a `feature` shows
// only in looks that have it; one with `withoutFeature` only in looks that do
// not (short hair hides under a cap). `widens` parts take the look's build
// across (local X and Z), keeping their length.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct FigureLookSet;

class LookPart : public Component {
public:
    std::string slot;
    std::string feature;
    std::string withoutFeature;
    bool widens = false;

    // Colours, shows or hides and widens this part for `look`.
    void Apply(const FigureLookSet& look);

private:
    bool baseCaptured = false;
    Vector3 baseScale{1, 1, 1};
};

}  // namespace engine
