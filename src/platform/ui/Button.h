#pragma once
// A clickable control: a press and release on it (the release over the same
// button) raises onClick, only while it is interactable.
#include "platform/engine/EventList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    EventList onClick;

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
