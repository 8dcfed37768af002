#pragma once
// The shapes HUD images are drawn with, in a widget's local unit square
// (u right, v up, (0, 0) its bottom-left corner), before they are mapped onto
// the widget's four screen corners:
//   - the sprite's outline: a quad, or an ellipse for round sprites (names
//     containing "knob" or "circle", any case), since the game ships no
//     sprite images and round knobs would otherwise read as squares;
//   - a Filled image's visible part: Horizontal / Vertical clip the outline
//     at fillAmount from the origin edge; Radial90 / 180 / 360 sweep
//     fillAmount of a quarter / half / full turn about a corner, an edge's
//     middle or the centre, from the origin (0 bottom / bottom-left, then
//     clockwise round the widget), clockwise unless told otherwise.
// Results are triangle lists (three points per triangle).
#include <vector>

#include "platform/engine/Math.h"

namespace render {

enum class HudFill : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class HudGeometry {
public:
    // The outline of a sprite (counter-clockwise).
    static std::vector<engine::Vector2> Outline(bool round);
    // Triangles covering the whole outline.
    static std::vector<engine::Vector2> Fan(const std::vector<engine::Vector2>& convexOutline);
    // Triangles of the filled part; fill outside [0, 1] is clamped.
    static std::vector<engine::Vector2> Filled(bool round, HudFill method, int origin, float fill, bool clockwise);
    // Total area of a triangle list.
    static float Area(const std::vector<engine::Vector2>& triangles);
};

}  // namespace render
