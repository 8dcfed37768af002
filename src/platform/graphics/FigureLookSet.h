#pragma once
// One look of a figure: its height, build and the colour of each clothing
// slot, plus the optional features (long hair, cap, stripes...) whose parts it
// shows. Used by FigureLook; a LookPart names the slot it takes its colour from.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct FigureLookSet {
    std::string name;
    float height = 1.8f;  // metres, top of the head; the figure is modelled at 1.8
    float build = 1;      // width of the torso and limbs, 1 = average
    Color skin{0.85f, 0.66f, 0.52f, 1};
    Color hair{0.2f, 0.14f, 0.1f, 1};
    Color shirt{0.3f, 0.4f, 0.6f, 1};
    Color sleeves{0.85f, 0.66f, 0.52f, 1};  // the forearms: skin for short sleeves
    Color trousers{0.2f, 0.22f, 0.3f, 1};
    Color shoes{0.12f, 0.1f, 0.1f, 1};
    Color accent{0.8f, 0.2f, 0.2f, 1};  // stripes, cap, bandana, badge
    std::vector<std::string> features;

    bool Has(const std::string& feature) const;
    // The colour of a slot; false for an unknown slot name.
    bool SlotColor(const std::string& slot, Color& out) const;
};

}  // namespace engine
