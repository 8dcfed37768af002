#include "platform/engine/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keys that are absent leave the transform as it is. This lets a template entry that gives just a
// position keep the rotation and scale the template has already set.
void ReadTransform(const Json& json, Transform& t, LoadContext& ctx) {
    LoadContext::Scope scope(ctx, "transform");
    if (!json.is_object()) {
        ctx.Error("expected an object with position, rotation and scale");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        LoadContext::Scope inner(ctx, key);
        if (key == "position") {
            // The codec starts from the current value, so whatever it leaves untouched is written
            // back unchanged.
            Vector3 p = t.localPosition();
            FieldCodec<Vector3>::Read(value, p, ctx);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q = t.localRotation();
            FieldCodec<Quaternion>::Read(value, q, ctx);
            t.SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s = t.localScale();
            FieldCodec<Vector3>::Read(value, s, ctx);
            t.SetLocalScale(s);
        } else {
            ctx.Error("unknown transform key '" + key + "'");
        }
    }
}

// Sets the fields named in the JSON through the type's field table. Fields not named keep the
// value they have, which is the template's value when a component is being patched. An unknown
// name is reported and the rest are still read, so one load can report several mistakes.
void ReadFields(const Json& fields, Component& component, const ComponentType& type, LoadContext& ctx) {
    LoadContext::Scope scope(ctx, "fields");
    if (!fields.is_object()) {
        ctx.Error("expected an object of field values");
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        LoadContext::Scope inner(ctx, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            ctx.Error(type.name + " has no field '" + key + "'");
            continue;
        }
        // The void pointer is made from a Component pointer, so a reader has to turn it back into
        // a Component pointer before stepping down to the derived type.
        field->read(static_cast<void*>(&component), value, ctx);
    }
}

// Adds or patches one component entry on an object.
void ReadComponent(const Json& entry, GameObject& object, LoadContext& ctx, bool patchExisting) {
    // The order of these tests matters: operator[] on a const JSON object needs the key to exist,
    // so contains() has to come first.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        ctx.Error("a component entry needs a \"type\" string");
        return;
    }
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
        ctx.Error("unknown component type '" + typeName + "'");
        return;
    }
    for (const auto& [key, value] : entry.items())
        if (key != "type" && key != "fields" && key != "enabled")
            ctx.Error("unknown component key '" + key + "' (fields go under \"fields\")");
    // Without patching nothing is looked up, so two entries of one type in a plain object ask for
    // two components. With patching, an entry changes the component that findOn returns and falls
    // through to creation when there is none.
    Component* component = patchExisting ? type->findOn(object) : nullptr;
    if (!component) {
        // This guards creation alone. When patching, a Transform returned by findOn never gets
        // here, and its "fields" are applied like those of other components.
        if (typeName == "Transform") {
            ctx.Error("the transform is set with the object's \"transform\" key");
            return;
        }
        if (!type->create) {
            ctx.Error("component type '" + typeName + "' is abstract and cannot be created");
            return;
        }
        component = object.AddComponent(type->create(), type->hooks, type->type);
    }
    if (entry.contains("enabled")) {
        if (entry["enabled"].is_boolean()) component->SetEnabled(entry["enabled"].get<bool>());
        else ctx.Error("\"enabled\" must be true or false");
    }
    if (entry.contains("fields")) ReadFields(entry["fields"], *component, *type, ctx);
}

GameObject* BuildObject(const Json& json, World& world, Scene& scene, Transform* parent, LoadContext& ctx);

void ApplyObjectKeys(const Json& json, GameObject& object, LoadContext& ctx, bool patchComponents) {
    static const char* known[] = {"name", "id", "tag", "layer", "active", "transform", "components", "children", "template"};
    for (const auto& [key, value] : json.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) ctx.Error("unknown object key '" + key + "'");
    }
    if (json.contains("name")) {
        if (json["name"].is_string()) object.name = json["name"].get<std::string>();
        else ctx.Error("\"name\" must be a string");
    }
    if (json.contains("tag")) {
        if (json["tag"].is_string()) object.tag = json["tag"].get<std::string>();
        else ctx.Error("\"tag\" must be a string");
    }
    if (json.contains("layer")) {
        const Json& l = json["layer"];
        std::optional<int> layer = Int32Of(l);
        if (layer && *layer >= 0 && *layer <= 31) object.SetLayer(*layer);
        else ctx.Error("\"layer\" must be an integer from 0 to 31");
    }
    if (json.contains("active")) {
        if (json["active"].is_boolean()) object.SetActive(json["active"].get<bool>());
        else ctx.Error("\"active\" must be true or false");
    }
    if (json.contains("transform")) ReadTransform(json["transform"], object.transform(), ctx);
    if (json.contains("components")) {
        LoadContext::Scope scope(ctx, "components");
        const Json& list = json["components"];
        if (!list.is_array()) {
            ctx.Error("expected an array of components");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
                ReadComponent(list[i], object, ctx, patchComponents);
            }
        }
    }
    if (json.contains("id")) {
        if (!json["id"].is_string() || json["id"].get<std::string>().empty()) {
            ctx.Error("\"id\" must be a non-empty string");
        } else {
            std::string id = json["id"].get<std::string>();
            if (!ctx.ids.emplace(id, &object).second) ctx.Error("the id '" + id + "' is used twice");
        }
    }
}

void BuildChildren(const Json& json, World& world, Scene& scene, GameObject& object, LoadContext& ctx) {
    if (!json.contains("children")) return;
    LoadContext::Scope scope(ctx, "children");
    const Json& list = json["children"];
    if (!list.is_array()) {
        ctx.Error("expected an array of objects");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        // The result is ignored on purpose: a null has already recorded its error in the context,
        // and the remaining siblings are still worth checking.
        BuildObject(list[i], world, scene, &object.transform(), ctx);
    }
}

GameObject* BuildFromTemplate(const Json& json, World& world, Scene& scene, Transform* parent, LoadContext& ctx);

// Counts one level of nesting for its lifetime.
class DepthScope {
public:
    explicit DepthScope(LoadContext& ctx) : ctx(ctx) { ++ctx.depth; }
    ~DepthScope() { --ctx.depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    LoadContext& ctx;
};

GameObject* BuildObject(const Json& json, World& world, Scene& scene, Transform* parent, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("expected an object");
        return nullptr;
    }
    DepthScope depth(ctx);
    if (ctx.depth > SceneLoader::kMaxDepth) {
        ctx.Error("objects nest deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
        return nullptr;
    }
    if (json.contains("template")) return BuildFromTemplate(json, world, scene, parent, ctx);
    GameObject* object = world.CreateConstructing("GameObject", scene);
    ctx.created.push_back(object);
    if (parent) object->transform().SetParent(parent, false);
    else ctx.roots.push_back(object);
    ApplyObjectKeys(json, *object, ctx, false);
    BuildChildren(json, world, scene, *object, ctx);
    return object;
}

GameObject* BuildFromTemplate(const Json& json, World& world, Scene& scene, Transform* parent, LoadContext& ctx) {
    if (!json["template"].is_string()) {
        ctx.Error("\"template\" must be a template name");
        return nullptr;
    }
    std::string name = json["template"].get<std::string>();
    const Json* document = world.TemplateDocument(name);
    if (!document) {
        ctx.Error("no template named '" + name + "' (content/templates/" + name + ".json is missing or broken)");
        return nullptr;
    }
    for (size_t i = 0; i < ctx.templateChain.size(); ++i) {
        if (ctx.templateChain[i] != name) continue;
        std::string chain;
        for (size_t j = i; j < ctx.templateChain.size(); ++j) chain += "'" + ctx.templateChain[j] + "' -> ";
        ctx.Error("template cycle: " + chain + "'" + name + "'");
        return nullptr;
    }
    LoadContext inner(world, "templates/" + name + ".json");
    inner.templateChain = ctx.templateChain;
    inner.templateChain.push_back(name);
    inner.depth = ctx.depth;
    GameObject* object = BuildObject(*document, world, scene, parent, inner);
    inner.ResolveAll();
    for (const auto& e : inner.Errors()) ctx.Error("in template: " + e);
    for (GameObject* o : inner.created) ctx.created.push_back(o);
    if (!object) return nullptr;
    if (!parent) ctx.roots.push_back(object);
    ApplyObjectKeys(json, *object, ctx, true);
    BuildChildren(json, world, scene, *object, ctx);
    return object;
}

}  // namespace

Result<Json> SceneLoader::ReadJsonFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return Status::Error(file.string() + ": is a folder, not a JSON file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::Error(file.string() + ": cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    Json out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        // Find the first position the parser rejects, to name the line.
        try {
            auto strict = Json::parse(text);
            (void)strict;
        } catch (const Json::parse_error& e) {
            size_t line = 1;
            for (size_t i = 0; i < e.byte && i < text.size(); ++i)
                if (text[i] == '\n') ++line;
            return Status::Error(file.string() + ": line " + std::to_string(line) + ": malformed JSON (" + e.what() +
                                 ")");
        }
        return Status::Error(file.string() + ": malformed JSON");
    }
    return out;
}

LoadResult SceneLoader::BuildScene(World& world, Scene& scene, const Json& document, const std::string& file,
                                   bool activate) {
    LoadContext ctx(world, file);
    LoadResult result;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        ctx.Error("a scene file is an object with an \"objects\" array");
    } else {
        for (const auto& [key, value] : document.items())
            if (key != "objects" && key != "name") ctx.Error("unknown scene key '" + key + "'");
        LoadContext::Scope scope(ctx, "objects");
        const Json& list = document["objects"];
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
            BuildObject(list[i], world, scene, nullptr, ctx);
        }
    }
    // Must follow the loop, because an object may refer to one that comes later in the file. The
    // errors are copied after this call so that those it adds also fail the load.
    ctx.ResolveAll();
    result.errors = ctx.Errors();
    if (!result.ok()) {
        // The result is returned with roots and created still empty, so the caller gets no
        // pointers to discarded objects.
        Discard(world, ctx.created);
        return result;
    }
    result.roots = ctx.roots;
    result.created = ctx.created;
    if (activate) Activate(world, result.created);
    return result;
}

LoadResult SceneLoader::BuildTemplate(World& world, const std::string& templateName, Transform* parent) {
    LoadResult result;
    const Json* document = world.TemplateDocument(templateName);
    if (!document) {
        result.errors.push_back("no template named '" + templateName + "' (content/templates/" + templateName +
                                ".json is missing or broken)");
        return result;
    }
    Scene* scene = parent ? parent->gameObject().scene() : world.ActiveSceneForCreation();
    LoadContext ctx(world, "templates/" + templateName + ".json");
    ctx.templateChain.push_back(templateName);
    GameObject* root = BuildObject(*document, world, *scene, parent, ctx);
    ctx.ResolveAll();
    result.errors = ctx.Errors();
    if (!result.ok() || !root) {
        Discard(world, ctx.created);
        if (result.errors.empty()) result.errors.push_back(ctx.file + ": built nothing");
        return result;
    }
    result.roots = {root};
    result.created = ctx.created;
    Activate(world, result.created);
    return result;
}

void SceneLoader::Activate(World& world, const std::vector<GameObject*>& created) { world.ActivateLoaded(created); }

// Walks the list backwards, so it needs parents ahead of their children: for parent, child, other
// the order is other, child, parent.
void SceneLoader::Discard(World& world, const std::vector<GameObject*>& created) {
    // Never awoken: they go without lifecycle calls. Children first.
    for (auto it = created.rbegin(); it != created.rend(); ++it) world.DiscardConstructing(**it);
}

}  // namespace engine
