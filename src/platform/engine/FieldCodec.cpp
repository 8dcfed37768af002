#include "platform/engine/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/engine/EventEntries.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// Registered names come first, so messages use the same names as scene files. GameObject and
// Transform have fixed names here and need no registration. Any other type gets its demangled C++
// name.
std::string TypeNameOf(const std::type_info& type) {
    if (const ComponentType* t = TypeRegistry::Global().Find(std::type_index(type))) return t->name;
    if (const StructType* s = TypeRegistry::Global().FindStruct(std::type_index(type))) return s->name;
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the deleter must be std::free. On failure the
    // status is non-zero and the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    // Drops a leading namespace only: "engine::" is 8 characters and "game::" is 6. A namespace
    // inside template arguments stays.
    if (out.rfind("engine::", 0) == 0) out = out.substr(8);
    if (out.rfind("game::", 0) == 0) out = out.substr(6);
    return out;
}

// Elements past the end of a short array leave `out` untouched, so a caller with minCount below
// count must fill in defaults first. A bad element can leave `out` half written, so callers pass a
// local buffer and use it only when the result is true.
bool ReadVectorComponents(const Json& json, float* out, int count, int minCount, LoadContext& ctx, const char* what) {
    if (!json.is_array() || static_cast<int>(json.size()) < minCount || static_cast<int>(json.size()) > count) {
        // Limits 3 and 3 give "an array of 3 numbers"; limits 4 and 3 give "an array of 3 to 4
        // colour channels".
        ctx.Error("expected an array of " + std::to_string(minCount == count ? count : minCount) +
                  (minCount == count ? "" : " to " + std::to_string(count)) + " " + what + "s");
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) {
            ctx.Error("element " + std::to_string(i) + " is not a number");
            return false;
        }
        out[i] = json[i].get<float>();
    }
    return true;
}

Json WriteFloats(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(values[i]);
    return out;
}

// The JSON shape selects the meaning: an object holds raw quaternion components, an array holds
// Euler angles. On an error the old rotation stays.
void FieldCodec<Quaternion>::Read(const Json& json, Quaternion& value, LoadContext& ctx) {
    if (json.is_object()) {
        // The JSON is const, and operator[] on a const object needs an existing key, so contains()
        // must be tested first.
        for (const char* key : {"x", "y", "z", "w"})
            if (!json.contains(key) || !json[key].is_number()) {
                ctx.Error(std::string("a quaternion object needs numbers x, y, z and w; '") + key + "' is missing");
                return;
            }
        // The constructor takes w first, unlike the x, y, z, w order of the keys.
        Quaternion q(json["w"].get<float>(), json["x"].get<float>(), json["y"].get<float>(), json["z"].get<float>());
        // Normalising divides by the length, so a length near zero is rejected. Any other length
        // is accepted: (0, 0, 0, 2) becomes (0, 0, 0, 1).
        if (glm::length(q) < math::Epsilon) {
            ctx.Error("a quaternion of length 0 is not a rotation");
            return;
        }
        value = glm::normalize(q);
        return;
    }
    float e[3];
    if (ReadVectorComponents(json, e, 3, 3, ctx, "Euler angle")) value = math::Euler(e[0], e[1], e[2]);
}

// The output has the three-number form even when the value was read from an object. Reading it
// back gives the same rotation, but the angles may differ from those first typed.
Json FieldCodec<Quaternion>::Write(const Quaternion& value) {
    Vector3 e = math::EulerAngles(value);
    return Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Read(const Json& json, Color& value, LoadContext& ctx) {
    if (json.is_string()) {
        std::string s = json.get<std::string>();
        // The lengths count the '#': 1 + 6 digits or 1 + 8 digits.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            // strtoul stops at the first character that is not a hex digit, so "#12G456" ends
            // early and falls through to the error.
            if (end && *end == '\0') {
                // Six digits get an opaque alpha byte, so both forms unpack alike. "#FF8000"
                // becomes FF8000FF, which gives r 1, g 128/255 (about 0.5), b 0 and a 1.
                if (s.size() == 7) v = (v << 8) | 0xFF;
                value = Color{((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                              (v & 0xFF) / 255.0f};
                return;
            }
        }
        ctx.Error("a colour string must read #RRGGBB or #RRGGBBAA, not '" + s + "'");
        return;
    }
    // The fourth value is the default alpha for a three-channel array. Array channels are stored
    // as given, without clamping.
    float c[4] = {1, 1, 1, 1};
    if (ReadVectorComponents(json, c, 4, 3, ctx, "colour channel")) value = Color{c[0], c[1], c[2], c[3]};
}

Json FieldCodec<Color>::Write(const Color& value) { return Json::array({value.r, value.g, value.b, value.a}); }

// Null and a rejected value both return an empty string, and only isNull tells them apart. Callers
// must test isNull before the text, since a rejected value has already been reported and null has
// not.
std::string ReferenceText(const Json& json, LoadContext& ctx, bool& isNull) {
    isNull = json.is_null();
    if (isNull) return {};
    if (json.is_string() && !json.get<std::string>().empty()) return json.get<std::string>();
    if (json.is_object() && json.contains("ref") && json["ref"].is_string()) return json["ref"].get<std::string>();
    ctx.Error("expected a reference: an object id or path string, {\"ref\": \"id\"}, or null");
    return {};
}

GameObject* ResolveReference(LoadContext& ctx, const std::string& reference) {
    bool ambiguous = false;
    GameObject* object = ctx.Lookup(reference, &ambiguous);
    if (ambiguous) ctx.Error("'" + reference + "' names several objects; give the one meant an id");
    else if (!object) ctx.Error("no object with id or path '" + reference + "' in this file");
    return object;
}

// Writes the path even if the scene file used an id. A null object becomes JSON null, which
// ReferenceText reads back as a null reference.
Json WriteObjectReference(const GameObject* object) {
    if (!object) return nullptr;
    return object->Path();
}

// `self` must point to an object of exactly `type`, because the field readers receive it untyped.
// Fields that the JSON does not mention keep their current values.
void ReadStruct(const std::type_info& type, void* self, const Json& json, LoadContext& ctx) {
    const StructType* s = TypeRegistry::Global().FindStruct(std::type_index(type));
    if (!s) {
        ctx.Error("the field type " + TypeNameOf(type) + " is not registered");
        return;
    }
    if (!json.is_object()) {
        ctx.Error("expected an object of " + s->name);
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // Adds the key to the place named in errors until this iteration ends.
        LoadContext::Scope scope(ctx, key);
        const FieldInfo* field = nullptr;
        for (const auto& f : s->fields)
            if (f.name == key) field = &f;
        if (!field) {
            // An unknown key is skipped rather than ending the read, so one load reports every bad
            // key of the struct.
            ctx.Error(s->name + " has no field '" + key + "'");
            continue;
        }
        field->read(self, value, ctx);
    }
}

// An unregistered type gives null, while a registered struct without fields gives an empty object.
Json WriteStruct(const std::type_info& type, const void* self) {
    const StructType* s = TypeRegistry::Global().FindStruct(std::type_index(type));
    if (!s) return nullptr;
    Json out = Json::object();
    for (const auto& f : s->fields) out[f.name] = f.write(self);
    return out;
}

// An unregistered type copies nothing and `to` keeps its contents. The remap goes to every field,
// so references inside the struct are redirected too.
void CopyStruct(const std::type_info& type, const void* from, void* to, const RefRemap& remap) {
    const StructType* s = TypeRegistry::Global().FindStruct(std::type_index(type));
    if (!s) return;
    for (const auto& f : s->fields) f.copy(from, to, remap);
}

bool ReadEventList(const Json& json, EventList& list, LoadContext& ctx) {
    if (!json.is_array()) {
        ctx.Error("an event list is an array of {target, component, operation[, int|float|bool|string|object]}");
        return false;
    }
    list.entries.clear();
    list.entries.resize(json.size());
    bool ok = true;
    for (size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        bool dynamic = false;
        ok = ReadEventEntry(json[i], list.entries[i], ValueKind::None, dynamic, ctx) && ok;
    }
    return ok;
}

// Writes designer entries only; listeners are functions and have no JSON form.
Json WriteEventList(const EventList& list) {
    Json out = Json::array();
    for (const auto& entry : list.entries) {
        Json e = {{"target", WriteObjectReference(entry.target.Get())},
                  {"component", entry.component},
                  {"operation", entry.operation}};
        // The type held in the variant selects the key, matching those ReadEventList accepts.
        // Monostate matches no branch, so no argument key is written.
        std::visit(
            [&e](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) e["int"] = v;
                else if constexpr (std::is_same_v<V, float>) e["float"] = v;
                else if constexpr (std::is_same_v<V, bool>) e["bool"] = v;
                else if constexpr (std::is_same_v<V, std::string>) e["string"] = v;
                else if constexpr (std::is_same_v<V, Ref<GameObject>>) e["object"] = WriteObjectReference(v.Get());
            },
            entry.argument);
        out.push_back(std::move(e));
    }
    return out;
}

// Entries are copied whole, then their object references are passed through the remap. The
// listeners of `to` are not touched.
void CopyEventList(const EventList& from, EventList& to, const RefRemap& remap) {
    to.entries = from.entries;
    for (auto& entry : to.entries) {
        // The cast is unchecked, so the remap must return a GameObject or null for a GameObject.
        if (GameObject* t = entry.target.Get()) entry.target = static_cast<GameObject*>(remap(t));
        if (auto* arg = std::get_if<Ref<GameObject>>(&entry.argument); arg && arg->Get())
            *arg = static_cast<GameObject*>(remap(arg->Get()));
    }
}

std::optional<int> Int32Of(const Json& json) {
    if (json.is_number_unsigned()) {
        auto v = json.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (!json.is_number_integer()) return std::nullopt;
    auto v = json.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::string Int32Problem(const Json& json) {
    if (!json.is_number_integer()) return "expected an integer";
    return "the integer " + json.dump() + " is out of range (" + std::to_string(std::numeric_limits<int>::min()) +
           " to " + std::to_string(std::numeric_limits<int>::max()) + ")";
}

}  // namespace engine
