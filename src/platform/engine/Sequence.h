#pragma once
// Timed sequences: C++20 coroutines owned by the component that started them.
//
//   Sequence Door::OpenSlowly() {
//       co_await GameSeconds(2);   // game time: all but stops while paused
//       co_await RealSeconds(1);   // real time: runs on while paused
//       co_await UntilTrue([this] { return open; });
//       co_await OtherSequence();  // runs it as a child and waits for its end
//   }
//   StartSequence("OpenSlowly", OpenSlowly());
//
// A sequence runs synchronously up to its first wait when started. Waits end
// at the earliest in the next frame (a 0 s wait resumes next frame). Game- and
// real-time waits, next-frame and conditions resume after Update; end-of-frame
// waits resume at the end of the frame. A stopped sequence (by name, all, its
// object hidden or destroyed, its scene unloaded) is destroyed at once and
// never resumes.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SequenceScheduler;
class Component;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, While, Sequence };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;              // GameTime / RealTime deadline
    uint64_t sequenceId = 0;       // Sequence: the id waited for
    std::function<bool()> condition;  // Until / While
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        SequenceScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        uint64_t id = 0;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a Sequence starts it as an unnamed sequence of the same owner
    // and waits until it ends; one that ends without waiting lets the caller
    // go on at once, in the same frame.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle waiting);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// Identifies one started sequence; stays valid (and reads as not running)
// after the sequence ends.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
detail::WaitAwaiter GameSeconds(float seconds);
// Waits this many seconds of real (unscaled) time.
detail::WaitAwaiter RealSeconds(float seconds);
// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame (after the GUI pass).
detail::WaitAwaiter FrameEnd();
// Resumes after Update of the first frame (the next at the earliest) where the condition holds.
detail::WaitAwaiter UntilTrue(std::function<bool()> condition);
detail::WaitAwaiter WhileTrue(std::function<bool()> condition);
// Resumes once the other sequence has ended (at once, next frame, if it already has).
detail::WaitAwaiter WaitForSequence(SequenceHandle other);

}  // namespace engine
