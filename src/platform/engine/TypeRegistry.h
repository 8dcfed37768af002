#pragma once
// The one registry of component types: type name, factory, designer fields
// (read from and written to JSON, copied by Instantiate) and the public
// operations that event lists, buttons, Invoke and scripts may call by name.
// Registration is explicit: each subsystem has one Register...Components
// function, called once per process from one list (app and test main).
//
//   registry.Register<Door>("Door")
//       .Field("openAngle", &Door::openAngle)
//       .Field("onOpened", &Door::onOpened)
//       .Operation("Open", &Door::Open)
//       .Operation<int>("Lock", &Door::Lock);   // picks the (int) overload
//
// A derived component type names its registered base with .Base<B>() and
// inherits its fields and operations. Plain data structs used inside fields
// (arrays of dialogue lines...) register with Struct<S>("Name").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Hooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Value.h"

namespace engine {

// Only references to it are used below, so a forward declaration is enough.
class LoadContext;
using Json = nlohmann::json;
// Maps an object of a copied hierarchy to its copy; returns the argument for
// objects outside it.
using RefRemap = std::function<Object*(Object*)>;

struct FieldInfo {
    std::string name;
    std::string typeName;
    // `self` is the Component* (component fields) or the struct pointer.
    std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* self)> write;
    std::function<void(const void* from, void* to, const RefRemap& remap)> copy;
    // For a single reference field (Ref<T>): the object it holds, read in
    // place, never found again by name or path (copies of a template share paths).
    std::function<Object*(const void* self)> referenced;
};

template <class F> struct IsRefField : std::false_type {};
template <class U> struct IsRefField<Ref<U>> : std::true_type {};

struct OperationInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    // The value must hold the kind named in `argument`: std::get throws on any other. Looking the
    // operation up through FindOperation with the value's own kind ensures the match.
    std::function<void(Component& self, const Value& argument)> call;
};

// A type is identified by the address of its entry, which `base` and IsA depend on, so work with
// pointers to the entry and not with copies.
struct ComponentType {
    std::string name;
    // The type of void stands for "not set" until the registry fills it in.
    std::type_index type = typeid(void);
    // Not owned; it points at another registry entry and is null at the top of the chain.
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    // Bit mask of the frame hooks; World puts a component only on the update lists whose bits are
    // set.
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Runs GetComponent for the registered type, for callers that have only this entry and not the
    // C++ type.
    std::function<Component*(const GameObject&)> findOn;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation, ValueKind argument) const;
    // Ignores the argument kind, so it can be true where FindOperation returns null for a given
    // kind.
    bool HasOperation(std::string_view operation) const;
    bool IsA(const ComponentType& other) const;
    // Base fields first.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

struct StructType {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
};

template <class T> class TypeBuilder;
template <class S> class StructBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Register(std::string name);
    template <class S>
    StructBuilder<S> Struct(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    const StructType* FindStruct(std::type_index type) const;
    std::vector<std::string> TypeNames() const;
    bool Empty() const { return byName.empty(); }

private:
    ComponentType& Add(std::string name, std::type_index type);
    StructType& AddStruct(std::string name, std::type_index type);
    template <class T> friend class TypeBuilder;

    // Owns the entries. The transparent comparison lets a string_view be looked up without
    // building a string.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    // Borrowed pointers to the entries in byName, as a second index.
    std::map<std::type_index, ComponentType*> byType;
    std::map<std::type_index, std::unique_ptr<StructType>> structs;
};

}  // namespace engine

#include "platform/engine/FieldCodec.h"

namespace engine {

namespace detail {

// Left undefined, so an operation with an unsupported argument type fails to compile instead of
// failing when called.
template <class A> struct ArgTraits;
template <> struct ArgTraits<void> {
    static constexpr ValueKind kind = ValueKind::None;
};
// Ties one C++ type to its kind and to the way it is taken out of a Value.
#define CITY_ARG_TRAIT(T, K, GET)                                  \
    template <> struct ArgTraits<T> {                              \
        static constexpr ValueKind kind = ValueKind::K;            \
        static auto Get(const Value& v) { return GET; }            \
    };
CITY_ARG_TRAIT(int, Int, std::get<int>(v))
CITY_ARG_TRAIT(float, Float, std::get<float>(v))
CITY_ARG_TRAIT(bool, Bool, std::get<bool>(v))
CITY_ARG_TRAIT(std::string, String, std::get<std::string>(v))
CITY_ARG_TRAIT(GameObject*, Object, std::get<Ref<GameObject>>(v).Get())
CITY_ARG_TRAIT(Ref<GameObject>, Object, std::get<Ref<GameObject>>(v))
#undef CITY_ARG_TRAIT

template <class A>
using ArgBase = std::remove_cvref_t<A>;

// Reference and const are stripped first, so `const std::string&` counts as String. Enums travel
// as Int and need no trait of their own.
template <class A>
constexpr ValueKind KindFor() {
    using B = ArgBase<A>;
    if constexpr (std::is_enum_v<B>) return ValueKind::Int;
    else return ArgTraits<B>::kind;
}

// The counterpart of KindFor: an enum is cast back from the stored int without a range check,
// other types go through their trait.
template <class A>
ArgBase<A> ArgFrom(const Value& v) {
    using B = ArgBase<A>;
    if constexpr (std::is_enum_v<B>) return static_cast<B>(std::get<int>(v));
    else return ArgTraits<B>::Get(v);
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    // Keeps a reference to the registry's entry, so each chained call changes the registered type
    // directly.
    explicit TypeBuilder(ComponentType& type) : type(type) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of the registered type");
        // Looked up by C++ type, not by name. When it is not there yet the base stays null and
        // nothing is inherited, though the registration goes on.
        type.base = TypeRegistry::Global().Find(std::type_index(typeid(B)));
        if (!type.base) Log::Error("Register " + type.name + ": its base type is not registered yet");
        return *this;
    }

    template <class Owner, class F>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a field must belong to the registered type or a base");
        FieldInfo info;
        info.name = name;
        info.typeName = FieldCodec<F>::TypeName();
        info.read = [member](void* self, const Json& json, LoadContext& ctx) {
            auto* component = static_cast<T*>(static_cast<Component*>(self));
            FieldCodec<F>::Read(json, static_cast<Owner*>(component)->*member, ctx);
            component->OnFieldWritten();
        };
        info.write = [member](const void* self) {
            auto* owner = static_cast<const Owner*>(static_cast<const T*>(static_cast<const Component*>(self)));
            return FieldCodec<F>::Write(owner->*member);
        };
        info.copy = [member](const void* from, void* to, const RefRemap& remap) {
            auto* src = static_cast<const Owner*>(static_cast<const T*>(static_cast<const Component*>(from)));
            auto* dst = static_cast<Owner*>(static_cast<T*>(static_cast<Component*>(to)));
            FieldCodec<F>::Copy(src->*member, dst->*member, remap);
        };
        if constexpr (IsRefField<F>::value) {
            info.referenced = [member](const void* self) -> Object* {
                auto* owner = static_cast<const Owner*>(static_cast<const T*>(static_cast<const Component*>(self)));
                return (owner->*member).Get();
            };
        }
        type.fields.push_back(std::move(info));
        return *this;
    }

    template <class... Args, class R, class Owner>
    TypeBuilder& Operation(std::string name, R (Owner::*fn)(Args...)) {
        static_assert(sizeof...(Args) <= 1, "an operation callable by name takes at most one argument");
        OperationInfo info;
        info.name = std::move(name);
        // The argument count is settled at compile time, so the branch that needs a first argument
        // is not compiled for functions without one.
        if constexpr (sizeof...(Args) == 0) {
            info.argument = ValueKind::None;
            info.call = [fn](Component& self, const Value&) { (static_cast<Owner&>(static_cast<T&>(self)).*fn)(); };
        } else {
            using A = std::tuple_element_t<0, std::tuple<Args...>>;
            info.argument = detail::KindFor<A>();
            // ArgFrom returns a value that lives until the call ends, so a function taking a const
            // reference works but must not keep that reference.
            info.call = [fn](Component& self, const Value& v) {
                (static_cast<Owner&>(static_cast<T&>(self)).*fn)(detail::ArgFrom<A>(v));
            };
        }
        type.operations.push_back(std::move(info));
        return *this;
    }

    // An operation written as a function of the component and one argument.
    template <class A>
    TypeBuilder& Call(std::string name, std::function<void(T&, A)> fn) {
        OperationInfo info;
        info.name = std::move(name);
        info.argument = detail::KindFor<A>();
        info.call = [fn](Component& self, const Value& v) { fn(static_cast<T&>(self), detail::ArgFrom<A>(v)); };
        type.operations.push_back(std::move(info));
        return *this;
    }
    // The form without an argument; the info keeps its default kind of None, which is what
    // FindOperation is asked for then.
    TypeBuilder& Call(std::string name, std::function<void(T&)> fn) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [fn](Component& self, const Value&) { fn(static_cast<T&>(self)); };
        type.operations.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type;
};

// Works like TypeBuilder, but the closures cast straight to S*, so they must be given the struct's
// own address.
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(StructType& type) : type(type) {}
    template <class F>
    StructBuilder& Field(std::string name, F S::*member) {
        FieldInfo info;
        info.name = name;
        info.typeName = FieldCodec<F>::TypeName();
        info.read = [member](void* self, const Json& json, LoadContext& ctx) {
            FieldCodec<F>::Read(json, static_cast<S*>(self)->*member, ctx);
        };
        info.write = [member](const void* self) { return FieldCodec<F>::Write(static_cast<const S*>(self)->*member); };
        info.copy = [member](const void* from, void* to, const RefRemap& remap) {
            FieldCodec<F>::Copy(static_cast<const S*>(from)->*member, static_cast<S*>(to)->*member, remap);
        };
        type.fields.push_back(std::move(info));
        return *this;
    }

private:
    StructType& type;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered with Register<T>()");
    // For a name already taken this is a throwaway entry, so the rest of the chain leaves the
    // first registration unchanged.
    ComponentType& type = Add(std::move(name), std::type_index(typeid(T)));
    type.hooks = HooksOf<T>();
    // Abstract types and those without a default constructor keep a null factory. They can still
    // serve as a base, but World::Instantiate logs and skips their components.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    type.findOn = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
    return TypeBuilder<T>(type);
}

template <class S>
StructBuilder<S> TypeRegistry::Struct(std::string name) {
    return StructBuilder<S>(AddStruct(std::move(name), std::type_index(typeid(S))));
}

}  // namespace engine
