#pragma once
// One raw pointer change as TouchInput hands it to the UI, in the order the
// sources wrote it.
#include "platform/engine/Math.h"

namespace engine {

struct PointerInputEvent {
    enum class Kind : int { Down = 0, Move = 1, Up = 2 };
    Kind kind = Kind::Move;
    Vector2 position{0, 0};  // screen pixels, origin top-left, +y down
    int button = 0;
};

}  // namespace engine
