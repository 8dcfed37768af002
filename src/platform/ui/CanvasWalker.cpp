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
    if (!isRoot)
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
    State state = parent;
    if (!isRoot) state.frame = RectTransform::ChildFrame(parent.frame, object.GetComponent<RectTransform>(), object.transform());
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->IsEnabled()) state.group = g->Apply(state.group);

    Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->IsEnabled()) mask = nullptr;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsEnabled()) continue;
        UIElement e;
        e.object = &object;
        e.graphic = g;
        e.canvas = &canvas;
        e.frame = state.frame;
        e.group = state.group;
        e.clipped = state.clipped;
        e.clip = state.clip;
        e.drawn = !mask || mask->showMaskGraphic;
        e.canvasTakesTouches = touches;
        out.push_back(e);
    }
    if (mask) {
        UIRect bounds = CanvasBounds(state.frame);
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
    for (Transform* child : object.transform().Children())
        Visit(child->gameObject(), state, false, canvas, touches, out);
}

}  // namespace engine
