#include "platform/graphics/FigureLookSet.h"

#include <algorithm>

namespace engine {

bool FigureLookSet::Has(const std::string& feature) const {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

bool FigureLookSet::SlotColor(const std::string& slot, Color& out) const {
    static const std::pair<const char*, Color FigureLookSet::*> slots[] = {
        {"skin", &FigureLookSet::skin},         {"hair", &FigureLookSet::hair},
        {"shirt", &FigureLookSet::shirt},       {"sleeves", &FigureLookSet::sleeves},
        {"trousers", &FigureLookSet::trousers}, {"shoes", &FigureLookSet::shoes},
        {"accent", &FigureLookSet::accent},
    };
    for (const auto& [name, member] : slots)
        if (slot == name) {
            out = this->*member;
            return true;
        }
    return false;
}

}  // namespace engine
