#include "platform/packages/tween/Tween.h"

#include <cmath>

namespace engine {

// Gives null also for a state that still exists but was killed or lost its targets. IsComplete,
// Duration and Elapsed lock the pointer directly, so they can still answer then.
std::shared_ptr<TweenState> Tween::Live() const {
    auto s = state.lock();
    if (!s || s->killed || s->TargetsGone()) return nullptr;
    return s;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Live()) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Live()) {
        // Any negative count becomes -1, endless, and 0 becomes 1.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        if (s->duration <= 0) s->loops = 1;  // a zero-length loop forever would never end
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool ignoreTimeScale) {
    if (auto s = Live()) s->unscaledTime = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto s = Live()) s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto s = Live()) s->id = std::move(id);
    return *this;
}

Tween& Tween::BindTo(Object& owner) {
    if (auto s = Live()) {
        s->link = &owner;
        s->hasLink = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

void Tween::ApplyAt(TweenState& s, double seconds) {
    // The start is read at the first write, not at creation, and a later Restart keeps it.
    if (s.readStart && !s.startRead) {
        s.from = s.readStart();
        s.startRead = true;
    }
    int loopIndex = 0;
    float t = 1;
    if (s.duration > 0) {
        double total = s.loops < 0 ? INFINITY : static_cast<double>(s.duration) * s.loops;
        if (seconds >= total) {
            // The exact end belongs to the last loop at t 1. Otherwise 6 s of three 2 s loops
            // would give loop 3 at t 0; 5 s gives loop 2 at t 0.5.
            loopIndex = s.loops - 1;
            t = 1;
        } else {
            loopIndex = static_cast<int>(std::floor(seconds / s.duration));
            t = static_cast<float>((seconds - static_cast<double>(loopIndex) * s.duration) / s.duration);
        }
    }
    float eased;
    // Odd loops retrace the same curve backwards, so two Yoyo loops end at the start value.
    if (s.loopType == LoopType::Yoyo && loopIndex % 2 == 1) eased = EaseValue(s.ease, 1 - t);
    else eased = EaseValue(s.ease, t);
    // For Incremental, loop 2 at eased 0.5 makes 2.5 steps: from 0 to 10 writes 25.
    float steps = s.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) + eased : eased;
    Vector4 value = s.from + (s.to - s.from) * steps;
    if (s.apply) s.apply(value);
    if (s.onUpdate) s.onUpdate();
}

void Tween::Play() {
    if (auto s = Live(); s && !s->completed) s->playing = true;
}

void Tween::Pause() {
    if (auto s = Live()) s->playing = false;
}

void Tween::Restart() {
    auto s = Live();
    if (!s) return;
    s->elapsed = 0;
    s->delayElapsed = 0;
    s->completed = false;
    s->playing = true;
    if (s->delay <= 0) ApplyAt(*s, 0);
}

void Tween::Rewind() {
    auto s = Live();
    if (!s) return;
    s->elapsed = 0;
    s->delayElapsed = 0;
    s->completed = false;
    s->playing = false;
    ApplyAt(*s, 0);
}

void Tween::Complete() {
    auto s = Live();
    // An endless tween has no end to jump to, so it is left as it is.
    if (!s || s->completed || s->loops < 0) return;
    s->elapsed = static_cast<double>(s->duration) * s->loops;
    s->delayElapsed = s->delay;
    ApplyAt(*s, s->elapsed);
    s->completed = true;
    s->playing = false;
    if (s->autoKill) s->killed = true;
    if (s->onComplete) {
        // The copy stays alive if the callback sets a new onComplete. Killing comes first, so with
        // auto-kill the callback can't restart this tween.
        auto callback = s->onComplete;
        callback();
    }
}

void Tween::Kill(bool complete) {
    auto s = Live();
    if (!s) return;
    if (complete) Complete();
    s->killed = true;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto s = Live();
    return s && s->playing && !s->completed;
}

bool Tween::IsComplete() const {
    auto s = state.lock();
    return s && s->completed;
}

float Tween::Duration() const {
    auto s = state.lock();
    return s ? s->duration : 0;
}

float Tween::Elapsed() const {
    auto s = state.lock();
    return s ? static_cast<float>(s->elapsed) : 0;
}

}  // namespace engine
