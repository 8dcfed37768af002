#pragma once
// A value between minValue and maxValue set by dragging along the slider.
// value() is always within the range (rounded when wholeNumbers); SetValue
// raises onValueChanged with the new value only when the value changes. The
// fill rectangle and the handle follow the value through their anchors, as
// laid out by designers (fill: anchored to its parent's start; handle: at the
// value's place). Pressing on the handle keeps the finger's offset from it.
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEventList.h"

namespace engine {

class TypeRegistry;

class Slider : public Selectable {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    FloatEvent onValueChanged;

    float value() const { return Constrain(currentValue); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    friend void RegisterUIComponents(TypeRegistry& registry);
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vector2 screen);
    RectTransform* Track() const;

    float currentValue = 0;
    float handleGrabOffset = 0;  // along the slider's axis, in track units
};

}  // namespace engine
