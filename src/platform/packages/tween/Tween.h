#pragma once
// A handle to a running tween (from TweenSystem). Settings chain:
//   tweens.Move(t, {0, 5, 0}, 1).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
// A handle outlives its tween safely: once the tween is killed (completed
// with auto-kill, killed, or its target destroyed) every call does nothing
// and IsActive() is false.
//
// Loops: 1 plays once, n plays n times, -1 forever; Yoyo plays every second
// loop backwards, Incremental adds (to - from) at each loop. A zero-length
// tween jumps to its end at its first step and plays once. Set the delay,
// loops and ease before the first frame passes; changing them later restarts
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/packages/tween/Ease.h"
#include "platform/packages/tween/TweenState.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs in real time, on through pauses.
    Tween& SetRealTime(bool ignoreTimeScale);
    // false: stays (paused at its end) after completing, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(std::string id);
    // Killed, without callbacks, once `owner` is destroyed.
    Tween& BindTo(Object& owner);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    void Play();
    void Pause();
    // Back to the start (delay included) and playing.
    void Restart();
    // Back to the start, showing the start value, and paused.
    void Rewind();
    // Straight to the end: the end value, then onComplete.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop's length.
    float Duration() const;
    // Seconds played after the delay, over all loops.
    float Elapsed() const;

    // Moves the tween to `seconds` after its delay and writes that value.
    static void ApplyAt(TweenState& s, double seconds);

private:
    std::shared_ptr<TweenState> Live() const;
    std::weak_ptr<TweenState> state;
};

}  // namespace engine
