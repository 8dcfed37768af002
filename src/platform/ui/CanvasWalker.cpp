#include "platform/ui/CanvasWalker.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

UIRole CanvasWalker::RoleOf(const Component& component) {
    // A type's role never changes; the table only grows by the UI's few types.
    static std::unordered_map<const std::type_info*, UIRole> known;
    const std::type_info* type = &typeid(component);
    if (auto it = known.find(type); it != known.end()) return it->second;
    UIRole role = UIRole::None;
    if (dynamic_cast<const Canvas*>(&component)) role = UIRole::Canvas;
    else if (dynamic_cast<const Image*>(&component)) role = UIRole::Image;
    else if (dynamic_cast<const Text*>(&component)) role = UIRole::Text;
    else if (dynamic_cast<const RawImage*>(&component)) role = UIRole::RawImage;
    else if (dynamic_cast<const Graphic*>(&component)) role = UIRole::OtherGraphic;
    else if (dynamic_cast<const RectTransform*>(&component)) role = UIRole::RectTransform;
    else if (dynamic_cast<const CanvasGroup*>(&component)) role = UIRole::CanvasGroup;
    else if (dynamic_cast<const Mask*>(&component)) role = UIRole::Mask;
    known.emplace(type, role);
    return role;
}

std::vector<UIElement> CanvasWalker::Walk(const std::vector<const Canvas*>& roots, Vector2 screen) {
    std::vector<UIElement> out;
    Walk(roots, screen, out);
    return out;
}

void CanvasWalker::Walk(const std::vector<const Canvas*>& roots, Vector2 screen, std::vector<UIElement>& out) {
    out.clear();
    for (const Canvas* canvas : roots) {
        State state;
        state.frame = canvas->RootFrame(screen);
        GameObject& object = canvas->gameObject();
        bool touches = !canvas->IsWorldSpace() && GraphicRaycaster::CanvasTakesTouches(object);
        Visit(object, state, true, *canvas, touches, out);
    }
}

void CanvasWalker::Visit(GameObject& object, const State& parent, bool isRoot, const Canvas& canvas, bool touches,
                         std::vector<UIElement>& out) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    // One pass over the components: this runs for every widget every frame.
    const RectTransform* rect = nullptr;
    Mask* mask = nullptr;
    State state = parent;
    size_t firstGraphic = out.size();
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        const UIRole role = RoleOf(*component);
        if (role == UIRole::None) continue;
        if (!component->IsEnabled()) {
            if (!isRoot && role == UIRole::Canvas) {
                out.resize(firstGraphic);
                return;  // a disabled nested canvas hides its subtree
            }
            continue;
        }
        switch (role) {
            case UIRole::Image:
            case UIRole::Text:
            case UIRole::RawImage:
            case UIRole::OtherGraphic: {
                UIElement e;
                e.object = &object;
                e.graphic = static_cast<Graphic*>(component);
                out.push_back(e);
                break;
            }
            case UIRole::RectTransform:
                if (!rect) rect = static_cast<RectTransform*>(component);
                break;
            case UIRole::CanvasGroup: state.group = static_cast<CanvasGroup*>(component)->Apply(state.group); break;
            case UIRole::Mask:
                if (!mask) mask = static_cast<Mask*>(component);
                break;
            case UIRole::Canvas:
            case UIRole::None: break;
        }
    }
    if (!isRoot) state.frame = RectTransform::ChildFrame(parent.frame, rect, object.transform());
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
    if (mask) {
        UIRect bounds = CanvasBounds(state.frame);
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
    for (Transform* child : object.transform().Children())
        Visit(child->gameObject(), state, false, canvas, touches, out);
}

}  // namespace engine
