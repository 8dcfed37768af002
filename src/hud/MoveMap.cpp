#include "hud/MoveMap.h"

#include <algorithm>

#include "hud/GameUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace engine;

void MoveMap::Start() {
    if (Transform* view = bigMapView.Get()) currentStartPosition = view->position();
    started = true;
    OnEnable();
}

void MoveMap::OnEnable() {
    Transform* view = bigMapView.Get();
    GameObject* icon = GameUI::instPlayerIcon.Get();
    if (!started || !view || !icon) return;
    Vector3 p = icon->transform().position();
    view->SetPosition(Vector3(p.x, currentStartPosition.y, p.z));
}

void MoveMap::Update() {
    const TouchInput& input = TouchInput::Current();
    // The open map takes the keys from gameplay (MiniMap); it reads them whole.
    const Vector2 lean(input.GetUiAxis(panAxisX), input.GetUiAxis(panAxisY));
    if (lean.x == 0 && lean.y == 0) return;
    Pan(lean * (stickPanSpeed * world().clock.unscaledDeltaTime));
}

void MoveMap::Pan(Vector2 metres) {
    Transform* view = bigMapView.Get();
    if (!view) return;
    const Vector3 from = view->position();
    const Vector3 to = ClampToBounds(from + Vector3(metres.x, 0, metres.y));
    view->SetPosition(to);
    // A drag under way goes on from here.
    offset = offset + (to - from);
}

Vector3 MoveMap::ClampToBounds(Vector3 p) const {
    if (panBounds.z > panBounds.x && panBounds.w > panBounds.y) {
        p.x = std::clamp(p.x, panBounds.x, panBounds.z);
        p.z = std::clamp(p.z, panBounds.y, panBounds.w);
    }
    return p;
}

void MoveMap::OnPointerDown(const PointerEventData&) {
    if (Transform* view = bigMapView.Get()) offset = view->position();
    curScreenPoint = Vector3(0);
}

void MoveMap::OnDrag(const PointerEventData& event) {
    const TouchInput& input = TouchInput::Current();
    float dx = input.GetUiAxis("Mouse X"), dy = input.GetUiAxis("Mouse Y");
    if (dx == 0 && dy == 0) {
        // A mouse dragging with its pointer button (or a scripted finger)
        // moves no look axis: its movement in canvas units is turned into
        // axis units as the on-screen look area turns a finger's.
        const RectFrame frame = RectTransform::FrameOf(gameObject());
        const float perUnit = frame.pixelsPerUnit > 0 ? frame.pixelsPerUnit : 1.0f;
        dx = event.delta.x / perUnit * PointerAxisPerUnit;
        dy = -event.delta.y / perUnit * PointerAxisPerUnit;
    }
    Drag(dx, dy);
}

void MoveMap::Drag(float dx, float dy) {
    curScreenPoint = Vector3(curScreenPoint.x - 25 * dx, curScreenPoint.y, curScreenPoint.z - 25 * dy);
    const Vector3 to = ClampToBounds(offset + curScreenPoint);
    // Held at the edge, so dragging back moves the view at once.
    curScreenPoint = to - offset;
    if (Transform* view = bigMapView.Get()) view->SetPosition(to);
}

}  // namespace game
