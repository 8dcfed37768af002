#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {

// Scales first, then rotates, then translates, so both scale and turn act about the local origin,
// which is the pivot.
glm::mat3 Affine(Vector2 translation, float radians, Vector2 scale) {
    float c = radians == 0 ? 1.0f : std::cos(radians), s = radians == 0 ? 0.0f : std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    m[2] = glm::vec3(translation, 1);
    return m;
}

UIRect Bounds(const std::array<Vector2, 4>& corners) {
    UIRect r{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

}  // namespace

RectFrame RectTransform::ChildFrame(const RectFrame& parent, const RectTransform* rt, const Transform& transform) {
    if (!rt) return parent;
    Vector2 parentSize = parent.rect.size();
    // Example: in a parent rect from (-500, -300) to (500, 300), anchors (0, 0.5) and (1, 0.5)
    // span 1000 by 0. A sizeDelta of (-20, 50) makes the size 980 by 50, and a centred pivot lands
    // at (0, 0).
    Vector2 anchorLow = parent.rect.min + parentSize * rt->anchorMin;
    Vector2 anchorHigh = parent.rect.min + parentSize * rt->anchorMax;
    Vector2 size = (anchorHigh - anchorLow) + rt->sizeDelta;
    Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;

    // Rotation about the screen axis: the angle of the rotated local X axis
    // (most widgets are not turned: skip the trigonometry for them).
    Quaternion q = transform.localRotation();
    float radians = 0;
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        Vector3 xAxis = q * Vector3(1, 0, 0);
        radians = std::atan2(xAxis.y, xAxis.x);
    }
    Vector3 scale = transform.localScale();

    // The copy carries pixelsPerUnit and screenHeight down unchanged from the root.
    RectFrame frame = parent;
    frame.rect = UIRect{-size * rt->pivot, size * (Vector2(1, 1) - rt->pivot)};
    // The parent's matrix stands on the left, so a point goes from child to parent to canvas space
    // and inherits every turn and scale above. The rect itself stays unscaled.
    frame.toCanvas = parent.toCanvas * Affine(pivotAt, radians, Vector2(scale.x, scale.y));
    return frame;
}

namespace {

// The frame of `o` built from `top`'s down, by recursion rather than a list
// of the objects between: widgets ask for it every frame.
RectFrame FrameBelow(const GameObject* o, const GameObject* top, const RectFrame& topFrame) {
    if (!o || o == top) return topFrame;
    return RectTransform::ChildFrame(FrameBelow(o->Parent(), top, topFrame), o->GetComponent<RectTransform>(),
                                     o->transform());
}

}  // namespace

RectFrame RectTransform::FrameOf(const GameObject& object) {
    Vector2 screen = object.world().System<UISystem>().ScreenSize();
    const Canvas* rootCanvas = nullptr;
    const GameObject* rootObject = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            rootCanvas = c;
            rootObject = o;
        }
    RectFrame frame;
    if (rootCanvas) {
        frame = rootCanvas->RootFrame(screen);
    } else {
        frame.screenHeight = screen.y;
        frame.rect = UIRect{-screen * 0.5f, screen * 0.5f};
        frame.toCanvas[2] = glm::vec3(screen * 0.5f, 1.0f);
    }
    return FrameBelow(&object, rootObject, frame);
}

RectFrame RectTransform::Frame() const { return FrameOf(gameObject()); }

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    RectFrame frame = Frame();
    auto corners = frame.CanvasCorners();
    for (Vector2& c : corners) c = frame.CanvasToScreen(c);
    return corners;
}

UIRect RectTransform::GetCanvasRect() const { return Bounds(GetWorldCorners()); }

UIRect RectTransform::GetScreenRect() const { return Bounds(GetScreenCorners()); }

Vector2 RectTransform::position() const { return Frame().LocalToCanvas({0, 0}); }

void RectTransform::SetPosition(Vector2 canvasPoint) {
    GameObject* parent = gameObject().Parent();
    if (!parent) {
        SetLocalPosition(canvasPoint);
        return;
    }
    RectFrame parentFrame = FrameOf(*parent);
    // A flattened parent has no inverse, so the widget stays where it is.
    if (parentFrame.Degenerate()) return;
    SetLocalPosition(parentFrame.CanvasToLocal(canvasPoint));
}

Vector2 RectTransform::localPosition() const {
    RectFrame frame = Frame();
    GameObject* parent = gameObject().Parent();
    if (!parent) return frame.LocalToCanvas({0, 0});
    RectFrame parentFrame = FrameOf(*parent);
    // Without an inverse the real offset can't be found. Returning anchoredPosition makes
    // SetLocalPosition simply store the requested value.
    if (parentFrame.Degenerate()) return anchoredPosition;
    return parentFrame.CanvasToLocal(frame.LocalToCanvas({0, 0}));
}

void RectTransform::SetLocalPosition(Vector2 local) {
    // The anchor reference point does not depend on anchoredPosition, so the pivot moves by
    // exactly what is added. With the pivot at x 10 and anchoredPosition x 3, asking for 25 adds
    // 15 and gives 18.
    anchoredPosition += local - localPosition();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    RectFrame frame = Frame();
    if (frame.Degenerate()) return false;
    local = frame.CanvasToLocal(frame.ScreenToCanvas(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Tested in local space, so a rotated widget is hit by its true shape and not by its bounds.
    return ScreenPointToLocalPoint(screen, local) && Frame().rect.Contains(local);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace engine
