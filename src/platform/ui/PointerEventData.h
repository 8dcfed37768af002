#pragma once
// What a UI pointer hook (Component::OnPointerDown / OnDrag / OnPointerUp /
// OnPointerClick) is told. Positions are screen pixels, origin at the top-left,
// +y down; use RectTransform::ScreenPointToLocalPoint for widget space.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0, 0};       // where the pointer is now
    Vector2 delta{0, 0};          // moved since the previous pointer event
    Vector2 pressPosition{0, 0};  // where it went down
    int button = 0;               // 0 primary (finger, left mouse), 1 right, 2 middle
    int pointerId = 0;
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> pointerDrag;           // the object that takes the drag
    Ref<GameObject> pointerCurrentRaycast; // the top-most raycast target under the pointer
    bool dragging = false;                 // moved since the press
};

}  // namespace engine
