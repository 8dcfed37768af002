#include "platform/engine/RegisterEngine.h"

#include "platform/engine/RegisteredCall.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterEngineComponents(TypeRegistry& registry) {
    // The transform is set through an object's "transform" key; registered so
    // references and look-ups by name know it.
    registry.Register<Transform>("Transform");
    RegisteredCall::RegisterResetHook();
}

}  // namespace engine
