/*
 * Converts a finger position into two input axes and a handle position. Follow computes the axes
 * and Write sends them out, also when the stick recentres.
 */
#include "platform/ui/TouchJoystick.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

void TouchJoystick::Awake() {
    // The handle's starting place is the origin for later moves, so Awake must run before the
    // first Write.
    if (RectTransform* h = handle.Get()) handleRest = h->anchoredPosition;
}

void TouchJoystick::OnPointerDown(const PointerEventData& event) {
    if (!CanvasGroup::Effective(gameObject()).interactable) return;
    // The negated test also rejects NaN; Follow divides by this range.
    if (!(movementRange > 0)) {
        Log::Warning("TouchJoystick on '" + gameObject().name + "': movementRange must be above 0");
        return;
    }
    active = true;
    Follow(event.position);
}

void TouchJoystick::OnDrag(const PointerEventData& event) {
    if (active) Follow(event.position);
}

void TouchJoystick::OnPointerUp(const PointerEventData&) {
    if (!active) return;
    active = false;
    Write({0, 0});
}

void TouchJoystick::OnDisable() {
    active = false;
    // A stick already at rest writes nothing, leaving its axes as they are.
    if (value != Vector2(0, 0)) Write({0, 0});
}

void TouchJoystick::Follow(Vector2 screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screen, local)) return;
    Vector2 offset = local - rt->rect().center();
    // The unused axis is dropped before measuring the length, so sideways drift does not weaken
    // the used one.
    if (axesToUse == Axes::OnlyHorizontal) offset.y = 0;
    if (axesToUse == Axes::OnlyVertical) offset.x = 0;
    float length = glm::length(offset);
    // With a range of 100, an offset of (300, 400) has length 500 and shrinks to (60, 80), giving
    // axes (0.6, 0.8).
    if (length > movementRange) offset *= movementRange / length;
    Write(offset / movementRange);
}

void TouchJoystick::Write(Vector2 axes) {
    value = axes;
    InputFeed& feed = world().System<TouchInput>().Source("touch");
    // An unused axis is left alone rather than set to 0.
    if (axesToUse != Axes::OnlyVertical) feed.SetAxis(horizontalAxisName, axes.x);
    if (axesToUse != Axes::OnlyHorizontal) feed.SetAxis(verticalAxisName, axes.y);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = handleRest + axes * movementRange;
}

}  // namespace engine
