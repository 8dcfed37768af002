#pragma once
// Walks the root canvases in drawing order (sortingOrder, then enable order;
// within a canvas, parents before children, siblings in order) and lists
// every enabled graphic of an active object with its frame, the canvas-group
// state and the mask clip that apply to it. The UI system hit-tests this list
// from the end (top-most first) and draws it from the start.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectFrame.h"
#include "platform/ui/UIRect.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

struct UIElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    RectFrame frame;
    CanvasGroup::State group;
    bool clipped = false;
    UIRect clip;                // canvas units
    bool drawn = true;          // false for a mask graphic that is not shown
    bool canvasTakesTouches = true;
};

// What a component is to the UI. Found once per C++ type, so the per-frame
// walk does no dynamic_cast.
enum class UIRole : uint8_t { None, Canvas, Image, Text, RawImage, OtherGraphic, RectTransform, CanvasGroup, Mask };

class CanvasWalker {
public:
    static std::vector<UIElement> Walk(const std::vector<const Canvas*>& roots, Vector2 screen);
    // Fills `out` (emptied first), so a caller can keep its capacity from frame to frame.
    static void Walk(const std::vector<const Canvas*>& roots, Vector2 screen, std::vector<UIElement>& out);
    static UIRole RoleOf(const Component& component);

private:
    struct State {
        RectFrame frame;
        CanvasGroup::State group;
        bool clipped = false;
        UIRect clip;
    };
    static void Visit(GameObject& object, const State& parent, bool isRoot, const Canvas& canvas, bool touches,
                      std::vector<UIElement>& out);
};

}  // namespace engine
