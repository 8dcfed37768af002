/*
 * Rebuilds the whole inspector window from the live world every frame, in ImGui's immediate style.
 * Draw shows the hierarchy, where a click sets the selection, and then the selected object, whose
 * components and fields are drawn in turn. A field is read as JSON, edited in a local copy and
 * written back through Apply as JSON text. What must outlive a frame is kept in the members: the
 * selection, the name filter, and the drafts and errors stored by field key.
 */
#include "platform/render/Inspector.h"

#include <cstring>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/FieldEditor.h"

namespace render {

using engine::Json;

namespace {

// Joins instance id and field name, as in "42.speed", so two components with a field of the same
// name keep separate drafts and errors.
std::string FieldKey(const engine::Component& component, const engine::FieldInfo& field) {
    return std::to_string(component.InstanceId()) + "." + field.name;
}

// Returns false for a non-array, too few elements or a non-number; out may be partly filled by
// then. Elements beyond count are ignored.
bool ReadFloats(const Json& json, float* out, int count) {
    if (!json.is_array() || static_cast<int>(json.size()) < count) return false;
    for (int i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

Json Floats(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(values[i]);
    return out;
}

}  // namespace

void Inspector::Draw(engine::World& world) {
    if (!visible) return;
    ImGui::SetNextWindowSize(ImVec2(460, 620), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    // Begin clears visible when the close button is pressed. It returns false for a collapsed
    // window, and End is still required then.
    if (!ImGui::Begin("Inspector (F1)", &visible)) {
        ImGui::End();
        return;
    }
    ImGui::Text("frame %llu   time %.2f s   scale %g", static_cast<unsigned long long>(world.clock.frameCount),
                world.clock.time, world.clock.timeScale);
    DrawHierarchy(world);
    ImGui::Separator();
    // The reference is resolved anew each frame, so a selection that no longer yields an object
    // falls back to the hint.
    if (engine::GameObject* object = selected.Get()) DrawObject(world, *object);
    else ImGui::TextDisabled("Select an object above.");
    ImGui::End();
}

void Inspector::DrawHierarchy(engine::World& world) {
    ImGui::InputTextWithHint("##filter", "filter by name", &filter);
    ImGui::BeginChild("hierarchy", ImVec2(0, 220), true);
    for (const auto& scene : world.Scenes().Scenes()) {
        if (!scene->isLoaded()) continue;
        // The scene's address is the node's ID, so scenes with equal names open and close
        // separately. TreePop is due only for a node that returned open.
        if (!ImGui::TreeNodeEx(scene.get(), ImGuiTreeNodeFlags_DefaultOpen, "%s", scene->name.c_str())) continue;
        for (engine::GameObject* root : scene->RootObjects()) DrawNode(*root);
        ImGui::TreePop();
    }
    ImGui::EndChild();
}

void Inspector::DrawNode(engine::GameObject& object) {
    if (object.IsDestroying()) return;
    const std::vector<engine::GameObject*> children = object.ChildObjects();
    // The match is a case-sensitive substring test. Children of a filtered-out object are drawn at
    // the current indent, since no tree node is opened for it.
    if (!filter.empty() && object.name.find(filter) == std::string::npos) {
        // A filtered-out parent still shows matching descendants.
        for (engine::GameObject* child : children) DrawNode(*child);
        return;
    }
    // OpenOnArrow leaves a click on the label free to select the object without unfolding it.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The instance id identifies the node, so siblings with the same name stay distinct and a
    // rename does not fold the node.
    bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(object.InstanceId())), flags, "%s",
                                  object.name.empty() ? "(unnamed)" : object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // IsItemClicked refers to the last item drawn, so this must stay ahead of the children.
    if (ImGui::IsItemClicked()) selected = &object;
    if (open) {
        for (engine::GameObject* child : children) DrawNode(*child);
        ImGui::TreePop();
    }
}

void Inspector::DrawObject(engine::World& world, engine::GameObject& object) {
    ImGui::BeginChild("object");
    ImGui::TextDisabled("%s", object.Path().c_str());
    // Name and tag are edited in place, while layer, active flag and transform are edited as
    // copies and go through their setters only when a widget reports a change.
    ImGui::InputText("name", &object.name);
    ImGui::InputText("tag", &object.tag);
    int layer = object.layer();
    if (ImGui::InputInt("layer", &layer)) object.SetLayer(layer);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("active", &active)) object.SetActive(active);

    engine::Transform& t = object.transform();
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        // DragFloat3 gets the address of x and reads y and z as the two floats after it, so this
        // relies on Vector3 storing them in a row.
        engine::Vector3 position = t.localPosition();
        if (ImGui::DragFloat3("position", &position.x, 0.05f)) t.SetLocalPosition(position);
        engine::Vector3 euler = t.localEulerAngles();
        if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) t.SetLocalEulerAngles(euler);
        engine::Vector3 scale = t.localScale();
        if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.SetLocalScale(scale);
        engine::Vector3 worldPosition = t.position();
        ImGui::TextDisabled("world position %.2f %.2f %.2f", worldPosition.x, worldPosition.y, worldPosition.z);
    }
    // Counts the Transform too, although it is skipped below, so the index is the component's
    // place in the list. It keeps the widgets of two components of the same type apart.
    int index = 0;
    for (const auto& component : object.Components()) {
        if (component.get() != &t) DrawComponent(world, *component, index);
        ++index;
    }
    ImGui::EndChild();
}

void Inspector::DrawComponent(engine::World& world, engine::Component& component, int index) {
    ImGui::PushID(index);
    const engine::ComponentType* type = component.Type();
    std::string title = std::string(component.TypeName());
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        bool enabled = component.IsEnabled();
        if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
        if (type) {
            type->ForEachField([&](const engine::FieldInfo& field) { DrawField(world, component, field); });
            // Operations without an argument, callable as buttons; bases' too.
            for (const engine::ComponentType* t = type; t; t = t->base)
                for (const engine::OperationInfo& operation : t->operations) {
                    if (operation.argument != engine::ValueKind::None) continue;
                    if (ImGui::SmallButton(operation.name.c_str())) operation.call(component, engine::Value{});
                    // Keeps the next button on this row; the NewLine after the loops ends it.
                    ImGui::SameLine();
                }
            ImGui::NewLine();
        } else {
            ImGui::TextDisabled("not registered: no fields to show");
        }
    }
    ImGui::PopID();
}

// Sends the text through FieldEditor and records the outcome under the field's key: success clears
// the old error, failure stores the new one for DrawField to show. The result tells the caller
// whether to keep its draft.
bool Inspector::Apply(engine::World& world, engine::Component& component, const engine::FieldInfo& field,
                      const std::string& jsonText) {
    const std::string key = FieldKey(component, field);
    std::string error;
    if (FieldEditor::Apply(world, component, field, jsonText, error)) {
        errors.erase(key);
        return true;
    }
    errors[key] = error;
    return false;
}

// Picks a widget by the field's type name and also by the JSON value's actual type, so the get
// calls below do not throw on a mismatch; such a value falls through to the JSON text box. The
// value is read afresh each frame, so changes made by the game show up at once.
void Inspector::DrawField(engine::World& world, engine::Component& component, const engine::FieldInfo& field) {
    const std::string key = FieldKey(component, field);
    const char* label = field.name.c_str();
    Json value = field.write(&component);
    const std::string& kind = field.typeName;
    ImGui::PushID(label);
    if (kind == "bool" && value.is_boolean()) {
        bool v = value.get<bool>();
        if (ImGui::Checkbox(label, &v)) Apply(world, component, field, Json(v).dump());
    } else if ((kind == "int" || kind == "enum") && value.is_number_integer()) {
        int v = value.get<int>();
        if (ImGui::InputInt(label, &v)) Apply(world, component, field, Json(v).dump());
    } else if (kind == "float" && value.is_number()) {
        float v = value.get<float>();
        if (ImGui::DragFloat(label, &v, 0.05f)) Apply(world, component, field, Json(v).dump());
    } else if (kind == "string" && value.is_string()) {
        std::string v = value.get<std::string>();
        // Applied on Enter rather than on each keystroke, so half-typed text does not reach the
        // component.
        if (ImGui::InputText(label, &v, ImGuiInputTextFlags_EnterReturnsTrue)) Apply(world, component, field, Json(v).dump());
    } else if ((kind == "Vector2" || kind == "Vector3" || kind == "Vector4") && value.is_array()) {
        float v[4] = {0, 0, 0, 0};
        // The digit in the type name gives the count: "Vector3"[6] is '3', and '3' - '0' is 3.
        int n = kind[6] - '0';
        if (ReadFloats(value, v, n)) {
            bool changed = n == 2 ? ImGui::DragFloat2(label, v, 0.05f)
                         : n == 3 ? ImGui::DragFloat3(label, v, 0.05f)
                                  : ImGui::DragFloat4(label, v, 0.05f);
            if (changed) Apply(world, component, field, Floats(v, n).dump());
        }
    } else if (kind == "Color" && value.is_array()) {
        // Starting from ones makes a missing alpha opaque: [0.2, 0.4, 0.6] becomes 0.2, 0.4, 0.6,
        // 1. An edit then writes back four numbers.
        float v[4] = {1, 1, 1, 1};
        ReadFloats(value, v, std::min<int>(4, static_cast<int>(value.size())));
        if (ImGui::ColorEdit4(label, v)) Apply(world, component, field, Floats(v, 4).dump());
    } else {
        // Anything else (references, arrays, event lists, structs) as JSON text.
        auto draft = drafts.find(key);
        // Half-typed JSON is often invalid, so it lives in a draft that takes precedence over the
        // field's value. The draft is saved while the box is active and dropped once applied.
        // Refused text stays for correction as long as its error does; text left without Enter and
        // without an error gives way to the field's value.
        std::string text = draft != drafts.end() ? draft->second : value.dump();
        if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
            if (Apply(world, component, field, text)) drafts.erase(key);
            else drafts[key] = text;
        } else if (ImGui::IsItemActive()) {
            drafts[key] = text;
        } else if (draft != drafts.end() && !errors.count(key)) {
            drafts.erase(key);
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", kind.c_str());
    }
    // Looked up after the widget, so a refusal from this frame shows at once. It stays until an
    // Apply on this field succeeds.
    if (auto error = errors.find(key); error != errors.end())
        ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", error->second.c_str());
    ImGui::PopID();
}

}  // namespace render
