/*
 * Flattens the canvas trees into one list by a depth-first walk. Each Visit takes its parent's
 * state by reference, changes a copy and hands that copy to its children, so frames, group state
 * and clips gather on the way down and never leak to siblings.
 */
#include "platform/ui/CanvasWalker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
UIRect CanvasBounds(const RectFrame& frame) {
    auto corners = frame.CanvasCorners();
    UIRect r{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}
}  // namespace

std::vector<UIElement> CanvasWalker::Walk(const std::vector<const Canvas*>& roots, Vector2 screen) {
    std::vector<UIElement> out;
    for (const Canvas* canvas : roots) {
        State state;
        state.frame = canvas->RootFrame(screen);
        GameObject& object = canvas->gameObject();
        Visit(object, state, true, *canvas, GraphicRaycaster::CanvasTakesTouches(object), out);
    }
    return out;
}

void CanvasWalker::Visit(GameObject& object, const State& parent, bool isRoot, const Canvas& canvas, bool touches,
                         std::vector<UIElement>& out) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    // One pass over the components: this runs for every widget every frame.
    const RectTransform* rect = nullptr;
    Mask* mask = nullptr;
    State state = parent;
    // Marks where this object's own graphics begin in the shared list, so they can be completed or
    // dropped below.
    size_t firstGraphic = out.size();
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        if (!component->IsEnabled()) {
            if (!isRoot && dynamic_cast<Canvas*>(component)) {
                // Graphics listed before the disabled canvas was met belong to the hidden subtree
                // too.
                out.resize(firstGraphic);
                return;  // a disabled nested canvas hides its subtree
            }
            continue;
        }
        if (auto* g = dynamic_cast<Graphic*>(component)) {
            UIElement e;
            e.object = &object;
            e.graphic = g;
            out.push_back(e);
        } else if (auto* rt = dynamic_cast<RectTransform*>(component)) {
            if (!rect) rect = rt;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            state.group = group->Apply(state.group);
        } else if (auto* m = dynamic_cast<Mask*>(component)) {
            if (!mask) mask = m;
        }
    }
    // A root canvas keeps the frame from RootFrame, whatever RectTransform it carries. Elsewhere a
    // null rect passes the parent's frame on.
    if (!isRoot) state.frame = RectTransform::ChildFrame(parent.frame, rect, object.transform());
    // Filled in only now because a RectTransform, group or mask may come after the graphic in
    // component order.
    for (size_t i = firstGraphic; i < out.size(); ++i) {
        UIElement& e = out[i];
        e.canvas = &canvas;
        e.frame = state.frame;
        e.group = state.group;
        e.clipped = state.clipped;
        e.clip = state.clip;
        e.drawn = !mask || mask->showMaskGraphic;
        e.canvasTakesTouches = touches;
    }
    // Done after the object's own graphics are completed, so a mask clips its descendants but not
    // itself. Nested masks narrow the clip to their common area.
    if (mask) {
        UIRect bounds = CanvasBounds(state.frame);
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
    for (Transform* child : object.transform().Children())
        Visit(child->gameObject(), state, false, canvas, touches, out);
}

}  // namespace engine
