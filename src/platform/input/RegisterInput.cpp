#include "platform/input/RegisterInput.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputRelay.h"

namespace engine {

void RegisterInputComponents(TypeRegistry& registry) {
    registry.Register<InputRelay>("InputRelay")
        .Operation("PressButton", &InputRelay::PressButton)
        .Operation("HoldButton", &InputRelay::HoldButton)
        .Operation("ReleaseButton", &InputRelay::ReleaseButton)
        .Operation("PressKey", &InputRelay::PressKey);
}

}  // namespace engine
