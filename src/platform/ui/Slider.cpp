/*
 * Turns pointer positions into a value within a range, and the value back into anchors for the
 * fill and the handle. Presses and drags go through FollowPointer, which measures the pointer
 * along the track and calls SetNormalizedValue. That and both setters end in Set, which
 * constrains, stores, updates the rectangles and then notifies if asked. The grab offset is stored
 * on press and subtracted on later drags, so OnDrag relies on OnPointerDown having run first.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/PointerEventData.h"

namespace engine {
namespace {
bool Vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

float Slider::Constrain(float v) const {
    // Sorted here so that swapped limits still give a valid range to clamp to.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Rounding can step past a fractional limit: with a maximum of 2.6, 2.6 rounds to 3 and is
    // brought back to 2.6.
    return math::Clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + gameObject().name + "': value NaN ignored");
        return;
    }
    // Compares against the constrained value, not the raw stored one, so correcting an
    // out-of-range stored value does not count as a change.
    float before = value();
    currentValue = Constrain(v);
    UpdateVisuals();
    // Invoked last, so listeners find the new value stored and the rectangles already moved.
    if (notify && currentValue != before) onValueChanged.Invoke(currentValue);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, and dividing by its width would fail.
    if (std::fabs(maxValue - minValue) < math::Epsilon) return 0;
    return math::InverseLerp(minValue, maxValue, value());
}

// With a range of 10 to 20, 0.25 gives 12.5, which Constrain rounds to 13 when wholeNumbers is
// set.
void Slider::SetNormalizedValue(float t) { SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(t))); }

void Slider::Awake() {
    Selectable::Awake();
    // Constrains the initial value directly, without raising onValueChanged.
    currentValue = Constrain(currentValue);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At t = 0.3 a reversed fill spans 0.7 to 1, a normal one 0 to 0.3.
        if (reversed) lo[axis] = 1 - t;
        else hi[axis] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float at = reversed ? 1 - t : t;
        // Both anchors meet at one point on the slider's axis, while the other axis stays
        // stretched from 0 to 1.
        lo[axis] = hi[axis] = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

RectTransform* Slider::Track() const {
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in that parent;
    // the slider's own rectangle is the last resort.
    if (RectTransform* fill = fillRect.Get())
        if (GameObject* p = fill->gameObject().Parent())
            if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    if (RectTransform* handle = handleRect.Get())
        if (GameObject* p = handle->gameObject().Parent())
            if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vector2 screen) {
    RectTransform* track = Track();
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(screen, local)) return;
    UIRect r = track->rect();
    int axis = Vertical(direction) ? 1 : 0;
    float length = r.size()[axis];
    if (length <= 0) return;
    // For a track starting at -100 with length 200, a pointer at 50 and a grab offset of 10 give
    // (50 - 10 + 100) / 200 = 0.7, or 0.3 when reversed.
    float t = (local[axis] - handleGrabOffset - r.min[axis]) / length;
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.button != 0 || !IsInteractable()) return;
    // Cleared first, so a press outside the handle brings the value straight to the pointer.
    handleGrabOffset = 0;
    RectTransform* handle = handleRect.Get();
    RectTransform* track = Track();
    if (handle && track && handle->ContainsScreenPoint(event.position)) {
        Vector2 local, handleCentre;
        if (track->ScreenPointToLocalPoint(event.position, local)) {
            RectFrame trackFrame = track->Frame();
            // The handle's centre is in its own space, so it goes through canvas space to be
            // comparable with the pointer in track space.
            handleCentre = trackFrame.CanvasToLocal(handle->Frame().LocalToCanvas(handle->rect().center()));
            int axis = Vertical(direction) ? 1 : 0;
            handleGrabOffset = local[axis] - handleCentre[axis];
        }
    }
    FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    FollowPointer(event.position);
}

}  // namespace engine
