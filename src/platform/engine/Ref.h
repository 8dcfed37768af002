#pragma once
// Weak, checked handle to a game object or component: reads as empty once its
// target is destroyed. This is the only way gameplay code keeps a scene object
// beyond one call. Comparing two Refs compares targets.
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) anchor = static_cast<const Object*>(target)->Anchor();
    }
    Ref(T& target) : anchor(static_cast<const Object&>(target).Anchor()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when none was set or it was destroyed.
    T* Get() const {
        if (!anchor || !anchor->target) return nullptr;
        return static_cast<T*>(anchor->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { anchor.reset(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Whether both were made from the same target, even after it was destroyed
    // (operator== compares what they read now, so two dead handles are equal).
    bool SameTarget(const Ref& other) const { return anchor && anchor == other.anchor; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
};

// Cast a Ref to a component of another type when the target is one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& ref) {
    return Ref<To>(dynamic_cast<To*>(ref.Get()));
}

}  // namespace engine
