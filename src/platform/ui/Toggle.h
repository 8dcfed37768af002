#pragma once
// An on/off control: a click flips isOn. SetIsOn raises onValueChanged with
// the new state only when it changes. The check mark graphic is shown (its
// renderer alpha 1) while on and faded out (0) while off.
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEventList.h"

namespace engine {

class TypeRegistry;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    BoolEvent onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    friend void RegisterUIComponents(TypeRegistry& registry);
    void UpdateGraphic();
    bool on = true;
};

}  // namespace engine
