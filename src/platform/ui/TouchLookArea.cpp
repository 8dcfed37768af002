/*
 * Turns finger drags that began while the area was interactable into additions to two input axes.
 */
#include "platform/ui/TouchLookArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void TouchLookArea::OnPointerDown(const PointerEventData&) {
    // Decided once per press: a group that changes during the drag neither stops nor starts it.
    active = CanvasGroup::Effective(gameObject()).interactable;
}

void TouchLookArea::OnDrag(const PointerEventData& event) {
    if (!active) return;
    // Dividing by the canvas scale makes the result independent of it: 30 pixels at 2 pixels per
    // unit are 15 units, or 0.3 at sensitivity 0.02.
    RectFrame frame = RectTransform::FrameOf(gameObject());
    // Screen y grows downwards; the axes grow upwards.
    Vector2 moved{event.delta.x / frame.pixelsPerUnit, -event.delta.y / frame.pixelsPerUnit};
    InputFeed& feed = world().System<TouchInput>().Source("touch");
    feed.AddAxisDelta(horizontalAxisName, moved.x * sensitivity);
    feed.AddAxisDelta(verticalAxisName, moved.y * sensitivity);
}

void TouchLookArea::OnPointerUp(const PointerEventData&) { active = false; }

}  // namespace engine
