#pragma once
namespace engine {
class SystemCatalog;
}

namespace game {
// The engine's systems in the order every world makes and runs them.
void RegisterAllSystems(engine::SystemCatalog& catalog);
}
