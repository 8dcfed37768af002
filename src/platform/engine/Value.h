#pragma once
// The one constant argument an event-list entry or a script call may carry.
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

enum class ValueKind : int { None = 0, Int = 1, Float = 2, Bool = 3, String = 4, Object = 5 };

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
std::string_view KindName(ValueKind kind);

}  // namespace engine
