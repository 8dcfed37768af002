#pragma once
// Writes an edited value into a component's registered field through the
// field's own reader, the path scene files take, so the inspector refuses
// what a scene file would. References are "Root/Child" paths resolved from
// every loaded scene's roots. A refused edit leaves the field as it was.
#include <string>

namespace engine {
class World;
class Component;
struct FieldInfo;
}  // namespace engine

namespace render {

class FieldEditor {
public:
    // `jsonText` is the new value as JSON. False with the reason in `error`.
    static bool Apply(engine::World& world, engine::Component& component, const engine::FieldInfo& field,
                      const std::string& jsonText, std::string& error);
};

}  // namespace render
