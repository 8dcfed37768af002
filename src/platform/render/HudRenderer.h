#pragma once
// Draws the retained UI widgets over the 3D view with a Dear ImGui draw list:
// the UI system's draw list (already laid out for the screen, tinted and
// faded by canvas groups), back to front. UI screen pixels are scaled to the
// window's, so the HUD stays anchored as its rect transforms say at any
// window size and render scale, and text is rasterised at window resolution.
//
// Images are solid shapes in their colour (see HudGeometry for round sprites
// and fills; "Checkmark" sprites are drawn as a tick, "Arrow" ones as an
// arrowhead pointing up); texts use the HUD
// font at their pixel size, wrapped to their rectangle and aligned in it.
// Rotated images turn with their corners; text is drawn upright. Raw images
// show the GL texture `textures` names for them (nothing while it has none).
#include <functional>
#include <string>

#include "platform/engine/Math.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class UISystem;
struct UIDrawItem;
}  // namespace engine

namespace render {

class HudRenderer {
public:
    HudRenderer(ImFont* font, float fontRasterSize) : font(font), fontRasterSize(fontRasterSize) {}

    // `scale`: window pixels per UI screen pixel.
    void Draw(const engine::UISystem& ui, ImDrawList& list, engine::Vector2 scale) const;
    int LastItemCount() const { return lastItems; }
    // GL texture of a raw image's texture name, 0 when there is none.
    using TextureLookup = std::function<unsigned(const std::string&)>;
    void SetTextures(TextureLookup lookup) { textures = std::move(lookup); }

private:
    void DrawImage(const engine::UIDrawItem& item, ImDrawList& list, engine::Vector2 scale) const;
    void DrawText(const engine::UIDrawItem& item, ImDrawList& list, engine::Vector2 scale) const;
    void DrawRawImage(const engine::UIDrawItem& item, ImDrawList& list, engine::Vector2 scale) const;

    ImFont* font;
    float fontRasterSize;
    TextureLookup textures;
    mutable int lastItems = 0;
};

}  // namespace render
