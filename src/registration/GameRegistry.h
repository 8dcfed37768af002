#pragma once
// The one list of registrations: every subsystem's Register...Components,
// called once per process by the app and by the test main.
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterAllComponents(engine::TypeRegistry& registry);
}
