#pragma once
// The root of a screen-space overlay UI. Widgets are its descendants. The
// canvas fills the screen; its scale factor turns canvas units into pixels:
// constant (scaleFactor) or scaled with the screen size against
// referenceResolution, blending the width and height ratios in log space by
// matchWidthOrHeight (0 width, 1 height), as mobile HUDs are laid out.
//
// Root canvases draw in sortingOrder (higher on top), equal orders in the
// order they were enabled. A canvas nested under another canvas is part of
// its root's drawing order; disabling it hides its subtree.
//
// A WorldSpace canvas is a flat rectangle in the 3D world, for bars and
// labels over people: its RectTransform's size (canvas units) laid in its
// object's XY plane, the object's scale turning units into metres. It is
// seen through the main camera, drawn under every overlay canvas and, among
// world canvases, far to near; it takes no touches and draws nothing when
// there is no main camera or any corner is not in front of it. Like the rest
// of the UI it is drawn over the 3D view, so walls do not hide it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectFrame.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode : int { ScreenSpaceOverlay = 0, WorldSpace = 2 };
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Pixels per canvas unit for a screen of `screen` pixels; never <= 0.
    float ScaleFactorFor(Vector2 screen) const;
    // The frame of the canvas itself: its rect the whole screen, its pivot at
    // the screen's centre. World space: its own rectangle, its pivot at the
    // object's origin, canvas units not yet on the screen (see WorldToScreen).
    RectFrame RootFrame(Vector2 screen) const;
    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // World space: a point of the canvas plane (canvas units, from the pivot)
    // to screen pixels through the main camera, for a screen of `screen`
    // pixels; false when there is no main camera or the point is not in
    // front of its near plane.
    bool WorldToScreen(Vector2 canvasPoint, Vector2 screen, Vector2& pixels) const;
    // No canvas above it.
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enable order, for the drawing order of equal sortingOrders.
    uint64_t EnableSequence() const { return enableSequence; }

private:
    uint64_t enableSequence = 0;
    mutable bool warnedBadScale = false;
};

}  // namespace engine
