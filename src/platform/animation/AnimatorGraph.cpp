/*
 * Finds parameters, layers and states by an exact, linear name search that gives the index of the
 * first match or -1; FindState also answers -1 for a layer out of range, so callers may pass an
 * unchecked number.
 */
#include "platform/animation/AnimatorGraph.h"

namespace engine {

int AnimatorGraph::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::FindLayer(std::string_view layer) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::FindState(int layer, std::string_view state) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
