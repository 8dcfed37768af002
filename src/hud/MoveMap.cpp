#include "hud/MoveMap.h"

#include "hud/GameUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/TouchInput.h"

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

void MoveMap::OnDrag(const PointerEventData&) {
    const TouchInput& input = TouchInput::Current();
    Drag(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}

void MoveMap::Drag(float dx, float dy) {
    curScreenPoint = Vector3(curScreenPoint.x - 25 * dx, curScreenPoint.y, curScreenPoint.z - 25 * dy);
    if (Transform* view = bigMapView.Get()) view->SetPosition(offset + curScreenPoint);
}

}  // namespace game
