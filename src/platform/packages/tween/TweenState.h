#pragma once
// The running state of one tween, owned by the TweenSystem and reached by
// Tween handles. Values are carried as four floats (a position, a colour, a
// scale, angles, one number) from `from` to `to`; `apply` writes them to the
// target and must check the target still exists.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/packages/tween/Ease.h"

namespace engine {

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

struct TweenState {
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Object> link;  // the tween dies with it
    bool hasLink = false;
    std::string id;

    Vector4 from{0};
    Vector4 to{0};
    std::function<Vector4()> readStart;  // when set, `from` is read at the first step after the delay
    bool startRead = false;
    std::function<void(const Vector4&)> apply;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool autoKill = true;

    double delayElapsed = 0;
    double elapsed = 0;  // after the delay, over all loops
    bool playing = true;
    bool completed = false;
    bool killed = false;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    bool TargetsGone() const { return (hasTarget && !target) || (hasLink && !link); }
};

}  // namespace engine
