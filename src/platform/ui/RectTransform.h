#pragma once
// The rectangle of a widget inside its parent's rectangle, as designers lay it
// out: anchors (fractions of the parent rect), pivot (fraction of its own
// rect), anchoredPosition (pivot offset from the anchor reference point) and
// sizeDelta (size beyond the anchors' span), all in canvas units.
//
// Under a canvas, a widget's place comes from its RectTransform; its object's
// Transform adds only the local rotation about Z (counter-clockwise on screen)
// and the local scale in X and Y, both about the pivot. An object with no
// RectTransform fills its parent's rectangle. Layout is computed on demand for
// the UI system's current screen size, so a screen change needs no update.
//
// Canvas space: origin at the screen's bottom-left, y up, in canvas units
// (screen pixels / the root canvas's scale factor). Screen space: pixels,
// origin top-left, y down. GetWorldCorners answers in canvas space.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectFrame.h"
#include "platform/ui/UIRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The local rectangle, relative to the pivot.
    UIRect rect() const { return Frame().rect; }
    RectFrame Frame() const;
    // Bottom-left, top-left, top-right, bottom-right in canvas units.
    std::array<Vector2, 4> GetWorldCorners() const { return Frame().CanvasCorners(); }
    // The same corners in screen pixels.
    std::array<Vector2, 4> GetScreenCorners() const;
    // Axis-aligned bounds in canvas units / in screen pixels.
    UIRect GetCanvasRect() const;
    UIRect GetScreenRect() const;

    // The pivot in canvas space; setting it moves anchoredPosition.
    Vector2 position() const;
    void SetPosition(Vector2 canvasPoint);
    // The pivot relative to the parent's pivot, in the parent's local units.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 local);

    // Screen pixels to this rect's local space (relative to the pivot). False
    // when the rect is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Screen pixels to canvas space of this widget's canvas.
    Vector2 ScreenToCanvasPoint(Vector2 screen) const { return Frame().ScreenToCanvas(screen); }

    // The top-most canvas above (or on) this object; null when there is none.
    Canvas* RootCanvas() const;

    // The frame of a child laid out in `parent` (rt may be null: fills the parent).
    static RectFrame ChildFrame(const RectFrame& parent, const RectTransform* rt, const Transform& transform);
    // The frame of any object: through its parents up to its root canvas (or
    // the whole screen at scale 1 when it is under none).
    static RectFrame FrameOf(const GameObject& object);
};

}  // namespace engine
