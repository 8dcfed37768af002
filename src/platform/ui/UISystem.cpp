#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Hooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

using PointerHook = void (Component::*)(const PointerEventData&);

// Calls one hook on each matching component of a single object; it does not climb to parents,
// which HandlerFor has already done. Activity is tested just before each call, so a component
// disabled by an earlier receiver is skipped.
void Send(GameObject* target, uint32_t bit, PointerHook hook, const PointerEventData& data) {
    if (!target) return;
    // A hook may add or destroy components: call the ones present now, if still there.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components())
        if (c->HookMask() & bit) receivers.emplace_back(c.get());
    for (auto& ref : receivers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) (c->*hook)(data);
}

// The search for a click receiver runs up the whole parent chain before any press receiver is
// considered. A grandparent that takes clicks therefore wins over a nearer parent that takes only
// presses.
GameObject* PrimaryHandler(GameObject* from) {
    if (GameObject* click = UISystem::HandlerFor(from, HookPointerClick)) return click;
    return UISystem::HandlerFor(from, HookPointerDown);
}

// Rounds to whole pixels for log text: (960.5, 540.2) becomes "(961, 540)".
std::string Describe(Vector2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

}  // namespace

// Lets the input system call in through the PointerRouter interface. It holds a plain reference,
// so it may be called only while its UISystem lives.
class UISystem::Router : public PointerRouter {
public:
    explicit Router(UISystem& ui) : ui(ui) {}
    void RoutePointer(const PointerInputEvent& event) override { ui.RoutePointer(event); }

private:
    UISystem& ui;
};

UISystem::UISystem(World& w) : world(w), router(std::make_shared<Router>(*this)) {
    // Created first, so input is sampled before anything reads it.
    world.System<TouchInput>().AddPointerRouter(router);
}

UISystem::~UISystem() = default;

// The assert disappears in builds with NDEBUG, so callers must make sure a world is current.
UISystem& UISystem::Current() {
    World* w = World::Current();
    assert(w && "UISystem::Current() needs a running World: create one first");
    return w->System<UISystem>();
}

bool UISystem::SetScreenSize(Vector2 pixels) {
    // The negated comparisons also catch NaN, since NaN > 0 is false. Infinity passes them and
    // needs the isfinite tests.
    if (!(pixels.x > 0) || !(pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Error("UI: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                   " refused; it stays " + std::to_string(static_cast<int>(screenSize.x)) + "x" +
                   std::to_string(static_cast<int>(screenSize.y)));
        return false;
    }
    screenSize = pixels;
    return true;
}

// Adding a canvas twice has no effect; a second entry would make its widgets appear twice in the
// element list.
void UISystem::AddCanvas(Canvas& canvas) {
    for (auto& c : canvases)
        if (c.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out entries whose canvas no longer exists. Until then RootCanvases skips them.
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<const Canvas*> UISystem::RootCanvases() const {
    std::vector<const Canvas*> roots;
    for (const auto& ref : canvases)
        if (const Canvas* c = ref.Get();
            c && c->IsActiveAndEnabled() && !c->gameObject().IsDestroying() && c->IsRootCanvas())
            roots.push_back(c);
    // World canvases first, far to near from the main camera, so nearer bars
    // cover farther ones and the screen HUD covers them all.
    const Camera* camera = Camera::Main();
    const Vector3 eye = camera ? camera->transform().position() : Vector3(0);
    auto distance = [&](const Canvas* c) { return math::SqrLength(c->transform().position() - eye); };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
        if (a->IsWorldSpace()) return distance(a) > distance(b);
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->EnableSequence() < b->EnableSequence();
    });
    return roots;
}

std::vector<UIElement> UISystem::Elements() const { return CanvasWalker::Walk(RootCanvases(), screenSize); }

std::vector<GameObject*> UISystem::RaycastAll(Vector2 screen) const {
    std::vector<GameObject*> hits;
    auto elements = Elements();
    // The list runs back to front, so reading it in reverse yields the top-most hit first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& e = *it;
        if (!e.graphic->raycastTarget || !e.group.blocksRaycasts || !e.canvasTakesTouches) continue;
        if (e.frame.Degenerate()) continue;
        Vector2 canvasPoint = e.frame.ScreenToCanvas(screen);
        // The clip area is in canvas coordinates, so it is tested before the point is converted to
        // the element's own space. The rect test then uses local coordinates, which makes a
        // rotated element respond to its real shape and not to its bounding box.
        if (e.clipped && !e.clip.Contains(canvasPoint)) continue;
        if (!e.frame.rect.Contains(e.frame.CanvasToLocal(canvasPoint))) continue;
        // An object that yields several elements is reported once, at its top-most place.
        if (std::find(hits.begin(), hits.end(), e.object) == hits.end()) hits.push_back(e.object);
    }
    return hits;
}

GameObject* UISystem::Raycast(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Uses FindSystem, whose result may be null; without touch input the answer is false.
bool UISystem::IsPointerOverUI() const {
    const TouchInput* input = world.FindSystem<TouchInput>();
    return input && IsPointerOverUI(input->PointerPosition());
}

// An inactive object is passed over but the climb goes on, as its parent may still be active. A
// null start returns null, so a missed raycast can be passed in directly.
GameObject* UISystem::HandlerFor(GameObject* from, uint32_t hookBit) {
    for (GameObject* o = from; o; o = o->Parent()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        for (const auto& c : o->Components())
            if ((c->HookMask() & hookBit) && c->IsActiveAndEnabled()) return o;
    }
    return nullptr;
}

// Raycasts afresh at the given position, so the press record must be filled in before this is
// called.
PointerEventData UISystem::EventFor(const Press& p, Vector2 position, Vector2 delta) const {
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pressPosition = p.pressPosition;
    data.button = p.button;
    data.pointerPress = p.press;
    data.pointerDrag = p.drag;
    data.pointerCurrentRaycast = Raycast(position);
    data.dragging = p.moved;
    return data;
}

void UISystem::Down(Press& p, Vector2 position, int button) {
    if (p.active) return;  // one press at a time; a second button waits for the first
    GameObject* hit = Raycast(position);
    // The record becomes active even when nothing was hit. A press on empty space thus still holds
    // off other buttons until its own release, but has no receivers.
    p = Press{};
    p.active = true;
    p.button = button;
    p.pressPosition = p.lastPosition = position;
    if (!hit) return;
    GameObject* press = HandlerFor(hit, HookPointerDown);
    GameObject* click = HandlerFor(hit, HookPointerClick);
    // A widget that takes only clicks still counts as the pressed object and is offered the
    // release. It gets no press event, because Send below uses the press receiver alone and
    // ignores null.
    p.press = press ? press : click;
    p.click = click;
    p.drag = HandlerFor(hit, HookDrag);
    PointerEventData data = EventFor(p, position, {0, 0});
    data.pointerCurrentRaycast = hit;
    Send(press, HookPointerDown, &Component::OnPointerDown, data);
}

// The last position is updated even with no press active. There is no drag threshold: going from
// (100, 100) to (101, 100) sends a delta of (1, 0) and marks the press as moved, which does not
// cancel the later click.
void UISystem::Move(Press& p, Vector2 position) {
    Vector2 delta = position - p.lastPosition;
    p.lastPosition = position;
    if (!p.active || (delta.x == 0 && delta.y == 0)) return;
    p.moved = true;
    if (GameObject* drag = p.drag.Get()) Send(drag, HookDrag, &Component::OnDrag, EventFor(p, position, delta));
}

void UISystem::Up(Press& p, Vector2 position, int button) {
    if (!p.active || button != p.button) return;
    // Delivers any remaining motion as a drag before the release. With the last position at (100,
    // 100) and a release at (110, 100), the drag receiver first gets a delta of (10, 0).
    if (position != p.lastPosition) Move(p, position);
    PointerEventData data = EventFor(p, position, {0, 0});
    Send(p.press.Get(), HookPointerUp, &Component::OnPointerUp, data);
    // Looked up and raycast again after the release hook has run, so a widget which that hook
    // destroyed or hid gets no click.
    GameObject* click = p.click.Get();
    if (click && HandlerFor(Raycast(position), HookPointerClick) == click)
        Send(click, HookPointerClick, &Component::OnPointerClick, data);
    p = Press{};
}

void UISystem::RoutePointer(const PointerInputEvent& event) {
    switch (event.kind) {
        case PointerInputEvent::Kind::Down: Down(live, event.position, event.button); break;
        case PointerInputEvent::Kind::Move: Move(live, event.position); break;
        case PointerInputEvent::Kind::Up: Up(live, event.position, event.button); break;
    }
}

std::string UISystem::ClickRefusal(GameObject& target, Vector2& centre) const {
    if (target.IsDestroying()) return "it is being destroyed";
    if (!target.activeInHierarchy()) return "it is hidden";
    Canvas* canvas = nullptr;
    for (GameObject* o = &target; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return "it is not under a canvas";
    if (!canvas->IsActiveAndEnabled()) return "its canvas is disabled";
    GameObject* handler = PrimaryHandler(&target);
    if (!handler) return "nothing on it or above it takes clicks";
    for (Selectable* s : handler->GetComponents<Selectable>())
        if (!s->IsInteractable()) return "it is not interactable";
    CanvasGroup::State group = CanvasGroup::Effective(target);
    if (!group.interactable) return "its canvas group is not interactable";
    if (!group.blocksRaycasts) return "its canvas group lets touches through";

    RectFrame frame = RectTransform::FrameOf(target);
    centre = frame.CanvasToScreen(frame.LocalToCanvas(frame.rect.center()));
    GameObject* hit = Raycast(centre);
    if (!hit) return "no touch target at its centre " + Describe(centre);
    if (PrimaryHandler(hit) != handler) return "'" + hit->Path() + "' covers its centre " + Describe(centre);
    return {};
}

bool UISystem::IsClickable(GameObject& target) const {
    Vector2 centre;
    return ClickRefusal(target, centre).empty();
}

bool UISystem::Click(GameObject& target) {
    Vector2 centre;
    if (std::string why = ClickRefusal(target, centre); !why.empty()) {
        Log::Warning("UI click on '" + target.Path() + "' refused: " + why);
        return false;
    }
    Press scripted;
    Down(scripted, centre, 0);
    Up(scripted, centre, 0);
    return true;
}

bool UISystem::ProjectWorldCorners(const Canvas& canvas, const std::array<Vector2, 4>& corners,
                                   std::array<Vector2, 4>& pixels) const {
    for (int i = 0; i < 4; ++i)
        if (!canvas.WorldToScreen(corners[i], screenSize, pixels[i])) return false;
    return true;
}

std::vector<UIDrawItem> UISystem::CollectDrawItems() const {
    std::vector<UIDrawItem> items;
    CanvasWalker::Walk(RootCanvases(), screenSize, drawScratch);
    items.reserve(drawScratch.size());
    for (const UIElement& e : drawScratch) {
        if (!e.drawn) continue;
        Color color = e.graphic->EffectiveColor(e.group.interactable);
        color.a *= e.group.alpha;
        if (color.a <= 0) continue;
        UIDrawItem item;
        item.object = e.object;
        item.sortingOrder = e.canvas->sortingOrder;
        item.color = color;
        auto corners = e.frame.CanvasCorners();
        const bool inWorld = e.canvas->IsWorldSpace();
        if (inWorld) {
            if (!ProjectWorldCorners(*e.canvas, corners, item.corners)) continue;
        } else {
            for (int i = 0; i < 4; ++i) item.corners[i] = e.frame.CanvasToScreen(corners[i]);
        }
        item.screenRect = UIRect{item.corners[0], item.corners[0]};
        for (const Vector2& c : item.corners) {
            item.screenRect.min = glm::min(item.screenRect.min, c);
            item.screenRect.max = glm::max(item.screenRect.max, c);
        }
        Vector2 xAxis = inWorld ? Vector2(item.corners[3].x - item.corners[0].x, item.corners[0].y - item.corners[3].y)
                                : corners[3] - corners[0];
        item.rotationDegrees = std::atan2(xAxis.y, xAxis.x) * math::Rad2Deg;
        // Screen pixels per canvas unit: the canvas scale, or what the camera makes of a world canvas.
        float pixelsPerUnit = e.frame.pixelsPerUnit;
        if (inWorld) {
            float across = glm::length(corners[1] - corners[0]);
            pixelsPerUnit = across > 0 ? glm::length(item.corners[1] - item.corners[0]) / across : 0;
        }
        if (e.clipped) {
            item.clipped = true;
            std::array<Vector2, 4> clip{e.clip.min, Vector2(e.clip.min.x, e.clip.max.y), e.clip.max,
                                        Vector2(e.clip.max.x, e.clip.min.y)}, onScreen{};
            if (inWorld) {
                if (!ProjectWorldCorners(*e.canvas, clip, onScreen)) continue;
            } else {
                for (int i = 0; i < 4; ++i) onScreen[i] = e.frame.CanvasToScreen(clip[i]);
            }
            item.clipRect = UIRect{onScreen[0], onScreen[0]};
            for (const Vector2& c : onScreen) {
                item.clipRect.min = glm::min(item.clipRect.min, c);
                item.clipRect.max = glm::max(item.clipRect.max, c);
            }
        }
        const UIRole role = CanvasWalker::RoleOf(*e.graphic);
        if (role == UIRole::Image) {
            auto* image = static_cast<const Image*>(e.graphic);
            item.kind = UIDrawItem::Kind::Image;
            item.sprite = image->sprite;
            item.imageType = image->type;
            item.fillMethod = image->fillMethod;
            item.fillOrigin = image->fillOrigin;
            item.fillAmount = image->fillAmount();
            item.fillClockwise = image->fillClockwise;
            item.preserveAspect = image->preserveAspect;
        } else if (role == UIRole::RawImage) {
            auto* raw = static_cast<const RawImage*>(e.graphic);
            item.kind = UIDrawItem::Kind::RawImage;
            item.texture = raw->texture;
            item.uvRect = raw->uvRect;
        } else if (role == UIRole::Text) {
            auto* text = static_cast<const Text*>(e.graphic);
            item.kind = UIDrawItem::Kind::Text;
            item.text = text->VisibleText();
            item.font = text->font;
            item.fontSizePixels = static_cast<float>(text->fontSize) * pixelsPerUnit;
            item.fontStyle = text->fontStyle;
            item.alignment = text->alignment;
            item.lineSpacing = text->lineSpacing;
        } else {
            continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
