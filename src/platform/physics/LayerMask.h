#pragma once
// A set of layers (0..31) as a bit mask, with the layer name table. Names
// start as the engine defaults (0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"); a game adds its own with
// SetLayerName. The table returns to the defaults with every new World.
// Scene files write a LayerMask field as {"value": <int mask>}.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1) != 0; }

    // Mask of the named layers; an unknown name is logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it); a layer outside 0..31 is logged and ignored.
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();
};

}  // namespace engine
