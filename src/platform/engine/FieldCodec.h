#pragma once
// How each field type is read from a scene file, written for probes and
// copied by Instantiate. Supported: bool, int, float, double, string, enums
// (as integers), Vector2/3/4, Quaternion (Euler degrees [x, y, z] or
// {"x","y","z","w"}), Color ([r, g, b(, a)] in 0..1), Ref to an object or a
// component (an id or a "Root/Child" path of the same file, or null),
// arrays of any of these, EventList, and structs registered with Struct<S>().
// A value of the wrong kind is a load error naming the file and the place.
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EventList.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

using Json = nlohmann::json;
using RefRemap = std::function<Object*(Object*)>;

std::string TypeNameOf(const std::type_info& type);

// A JSON integer that fits an int; nothing for another kind of value or one
// out of range (a larger number is refused, never wrapped).
std::optional<int> Int32Of(const Json& json);
// "expected an integer" or, for an integer too large, its range.
std::string Int32Problem(const Json& json);
bool ReadVectorComponents(const Json& json, float* out, int count, int minCount, LoadContext& ctx, const char* what);
Json WriteFloats(const float* values, int count);
bool ReadEventList(const Json& json, EventList& list, LoadContext& ctx);
Json WriteEventList(const EventList& list);
void CopyEventList(const EventList& from, EventList& to, const RefRemap& remap);
void ReadStruct(const std::type_info& type, void* self, const Json& json, LoadContext& ctx);
Json WriteStruct(const std::type_info& type, const void* self);
void CopyStruct(const std::type_info& type, const void* from, void* to, const RefRemap& remap);
// Resolves a reference string against the file being loaded; null and an error when missing.
GameObject* ResolveReference(LoadContext& ctx, const std::string& reference);
std::string ReferenceText(const Json& json, LoadContext& ctx, bool& isNull);

// Fallback for a class without its own specialisation. The unused Enable parameter lets the enum
// and floating-point versions select themselves with enable_if. A type that is neither a class nor
// covered below, such as unsigned int, fails to compile here. Whether a struct is registered is
// found out only at run time, in ReadStruct.
template <class T, class Enable = void>
struct FieldCodec {
    // Plain structs registered with TypeRegistry::Struct.
    static_assert(std::is_class_v<T>, "no codec for this field type");
    static std::string TypeName() { return TypeNameOf(typeid(T)); }
    static void Read(const Json& json, T& value, LoadContext& ctx) { ReadStruct(typeid(T), &value, json, ctx); }
    static Json Write(const T& value) { return WriteStruct(typeid(T), &value); }
    static void Copy(const T& from, T& to, const RefRemap& remap) { CopyStruct(typeid(T), &from, &to, remap); }
};

// Numbers are not converted: 0 or 1 is an error and the field keeps its value.
template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(const Json& json, bool& value, LoadContext& ctx) {
        if (json.is_boolean()) value = json.get<bool>();
        else ctx.Error("expected true or false");
    }
    static Json Write(bool value) { return value; }
    static void Copy(bool from, bool& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static void Read(const Json& json, int& value, LoadContext& ctx) {
        if (auto v = Int32Of(json)) value = *v;
        else ctx.Error(Int32Problem(json));
    }
    static Json Write(int value) { return value; }
    static void Copy(int from, int& to, const RefRemap&) { to = from; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return "enum"; }
    static void Read(const Json& json, E& value, LoadContext& ctx) {
        if (auto v = Int32Of(json)) value = static_cast<E>(*v);
        else ctx.Error(Int32Problem(json) + " (enumeration value)");
    }
    static Json Write(E value) { return static_cast<int>(value); }
    static void Copy(E from, E& to, const RefRemap&) { to = from; }
};

// Serves both float and double, and reports "float" for either. An integer such as 2 is accepted
// as a number.
template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string TypeName() { return "float"; }
    static void Read(const Json& json, F& value, LoadContext& ctx) {
        if (json.is_number()) value = json.get<F>();
        else ctx.Error("expected a number");
    }
    static Json Write(F value) { return value; }
    static void Copy(F from, F& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Read(const Json& json, std::string& value, LoadContext& ctx) {
        if (json.is_string()) value = json.get<std::string>();
        else ctx.Error("expected a string");
    }
    static Json Write(const std::string& value) { return value; }
    static void Copy(const std::string& from, std::string& to, const RefRemap&) { to = from; }
};

// Shared by the three vector types, each of which adds its own TypeName. V needs operator[] for
// indices 0 to N - 1.
template <int N, class V>
struct VectorCodec {
    static void Read(const Json& json, V& value, LoadContext& ctx) {
        // Read into a buffer first, so an error leaves the vector unchanged. For [1, "a", 3] the 1
        // is already in v[0] when the second element fails, and value is not touched.
        float v[N];
        if (ReadVectorComponents(json, v, N, N, ctx, "number"))
            for (int i = 0; i < N; ++i) value[i] = v[i];
    }
    static Json Write(const V& value) {
        float v[N];
        for (int i = 0; i < N; ++i) v[i] = value[i];
        return WriteFloats(v, N);
    }
    static void Copy(const V& from, V& to, const RefRemap&) { to = from; }
};
template <> struct FieldCodec<Vector2> : VectorCodec<2, Vector2> {
    static std::string TypeName() { return "Vector2"; }
};
template <> struct FieldCodec<Vector3> : VectorCodec<3, Vector3> {
    static std::string TypeName() { return "Vector3"; }
};
template <> struct FieldCodec<Vector4> : VectorCodec<4, Vector4> {
    static std::string TypeName() { return "Vector4"; }
};

template <>
struct FieldCodec<Quaternion> {
    static std::string TypeName() { return "Quaternion"; }
    static void Read(const Json& json, Quaternion& value, LoadContext& ctx);
    static Json Write(const Quaternion& value);
    // Copies the quaternion directly, without the detour through Euler angles that Write and Read
    // take.
    static void Copy(const Quaternion& from, Quaternion& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "Color"; }
    static void Read(const Json& json, Color& value, LoadContext& ctx);
    static Json Write(const Color& value);
    static void Copy(const Color& from, Color& to, const RefRemap&) { to = from; }
};

// T can be GameObject, Transform or a component type. In JSON all three name an object; the type
// of the field decides what is taken from it.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "Ref<" + TypeNameOf(typeid(T)) + ">"; }
    static void Read(const Json& json, Ref<T>& value, LoadContext& ctx) {
        bool isNull = false;
        std::string reference = ReferenceText(json, ctx, isNull);
        // Null clears the field at once. A rejected value returns below instead and leaves the
        // field as it was.
        if (isNull) {
            value.Reset();
            return;
        }
        if (reference.empty()) return;
        // The callback writes through this pointer later, so the field must stay alive and in
        // place until then.
        Ref<T>* target = &value;
        // Waiting lets a reference name an object that comes later in the file.
        ctx.Defer([target, reference](LoadContext& c) {
            GameObject* object = ResolveReference(c, reference);
            if (!object) return;
            // The object itself and its transform are reached directly, so only other component
            // types need a search that can fail.
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &object->transform();
            } else {
                // A missing component is an error, and the field keeps its earlier value.
                T* component = object->GetComponent<T>();
                if (!component) {
                    c.Error("object '" + reference + "' has no " + TypeNameOf(typeid(T)));
                    return;
                }
                *target = component;
            }
        });
    }
    // Defined further down, after WriteObjectReference is declared.
    static Json Write(const Ref<T>& value);
    // An empty reference, or one whose target is gone, copies as null. The cast is unchecked, so
    // the remap must return an object of type T or null.
    static void Copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) {
        T* source = from.Get();
        to = source ? static_cast<T*>(remap(source)) : nullptr;
    }
};

// Arrays may nest: a vector of vectors of int is named "Array<Array<int>>".
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "Array<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(const Json& json, std::vector<T>& value, LoadContext& ctx) {
        if (!json.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        // Sized first: deferred references point at the elements.
        value.clear();
        value.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            // An error in the third element is reported under "[2]". That element keeps its
            // default value, so the array still has the length given in the file.
            LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(json[i], value[i], ctx);
        }
    }
    // Starts from an explicit array, so an empty vector is written as [] and not as null.
    static Json Write(const std::vector<T>& value) {
        Json out = Json::array();
        for (const auto& v : value) out.push_back(FieldCodec<T>::Write(v));
        return out;
    }
    // Copies element by element because plain assignment would leave references pointing at the
    // source's objects. `from` and `to` must be different vectors, since `to` is emptied first.
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const RefRemap& remap) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], remap);
    }
};

template <>
struct FieldCodec<EventList> {
    static std::string TypeName() { return "EventList"; }
    // The result can be dropped because the problems it stands for have already been reported to
    // the context.
    static void Read(const Json& json, EventList& value, LoadContext& ctx) { ReadEventList(json, value, ctx); }
    static Json Write(const EventList& value) { return WriteEventList(value); }
    static void Copy(const EventList& from, EventList& to, const RefRemap& remap) { CopyEventList(from, to, remap); }
};

Json WriteObjectReference(const GameObject* object);

// A component is written as the path of its owning object. Reading that path back finds the
// component again through the field's type.
template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& value) {
    T* target = value.Get();
    if (!target) return nullptr;
    // Chosen at compile time, so the gameObject() call is compiled only for types other than
    // GameObject.
    if constexpr (std::is_same_v<T, GameObject>) return WriteObjectReference(target);
    else return WriteObjectReference(&target->gameObject());
}

}  // namespace engine
