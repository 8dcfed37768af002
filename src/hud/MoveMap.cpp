#include "hud/MoveMap.h"

#include <algorithm>

#include "hud/GameUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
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

void MoveMap::OnPointerDown(const PointerEventData&) {
    if (Transform* view = bigMapView.Get()) offset = view->position();
    curScreenPoint = Vector3(0);
}

void MoveMap::OnDrag(const PointerEventData& event) {
    const TouchInput& input = TouchInput::Current();
    float dx = input.GetAxis("Mouse X"), dy = input.GetAxis("Mouse Y");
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
    Vector3 to = offset + curScreenPoint;
    if (panBounds.z > panBounds.x && panBounds.w > panBounds.y) {
        to.x = std::clamp(to.x, panBounds.x, panBounds.z);
        to.z = std::clamp(to.z, panBounds.y, panBounds.w);
        // Held at the edge, so dragging back moves the view at once.
        curScreenPoint = to - offset;
    }
    if (Transform* view = bigMapView.Get()) view->SetPosition(to);
}

}  // namespace game
