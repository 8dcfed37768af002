#pragma once
// The debug inspector, an ImGui window toggled with F1: the hierarchy of every
// loaded scene (inactive objects greyed), and for the selected object its
// name, tag, layer, active flag, transform and each component's registered
// fields, edited in place. Edits go through the type registry's field
// readers, the same path scene files take, so a value the game would refuse
// is refused here too (the error is shown under the field). References are
// edited as "Root/Child" paths. Operations without an argument get a button.
#include <map>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {
class World;
class GameObject;
class Component;
struct FieldInfo;
}  // namespace engine

namespace render {

class Inspector {
public:
    bool visible = false;
    void Toggle() { visible = !visible; }
    // Draws the window (inside an ImGui frame) when visible.
    void Draw(engine::World& world);

private:
    void DrawHierarchy(engine::World& world);
    void DrawNode(engine::GameObject& object);
    void DrawObject(engine::World& world, engine::GameObject& object);
    void DrawComponent(engine::World& world, engine::Component& component, int index);
    void DrawField(engine::World& world, engine::Component& component, const engine::FieldInfo& field);
    bool Apply(engine::World& world, engine::Component& component, const engine::FieldInfo& field,
               const std::string& jsonText);

    engine::Ref<engine::GameObject> selected;
    // Text being edited for fields shown as JSON, and the last error, by field key.
    std::map<std::string, std::string> drafts;
    std::map<std::string, std::string> errors;
    std::string filter;
};

}  // namespace render
