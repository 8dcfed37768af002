#pragma once
// Runs the world's timed sequences and delayed calls. Owned by the World;
// components reach it through their StartSequence / Invoke operations.
// Records are kept in start order, so sequences resume in the order they were
// started, and a steady-state frame allocates nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Sequence.h"

namespace engine {

class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Clock& clock) : clock(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Starts the sequence and runs it to its first wait. A name may be empty;
    // several sequences may share a name (stopping by name stops them all).
    SequenceHandle Start(Component* owner, std::string_view name, Sequence sequence);
    // Stops every sequence of the owner with that name.
    void Stop(const Component* owner, std::string_view name);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    bool IsRunning(SequenceHandle handle) const;
    int RunningCount() const;

    // Calls `call` after `delay` seconds of game time (next frame at the earliest).
    void Invoke(Component* owner, std::string_view name, float delay, std::function<void()> call);
    // As Invoke, then every `repeat` seconds until cancelled.
    void InvokeRepeating(Component* owner, std::string_view name, float delay, float repeat,
                         std::function<void()> call);
    // Calls `call` after `delay` seconds of real (unscaled) time, on through
    // pauses (next frame at the earliest). `owner` may be null for a service;
    // calls due in one frame run in the order they were made.
    void InvokeRealTime(Component* owner, std::string_view name, float delay, std::function<void()> call);
    void CancelInvoke(const Component* owner, std::string_view name);
    void CancelAllInvokes(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // Frame step 5: resumes time, next-frame and condition waits; fires due calls.
    void ResumeAfterUpdate();
    // Frame step 9: resumes end-of-frame waits.
    void ResumeAtEndOfFrame();

    // Time against which a wait of this kind counts.
    double Now(WaitKind kind) const;
    uint64_t Frame() const { return clock.frameCount; }

private:
    struct Record {
        Component* owner = nullptr;
        std::string name;
        Sequence::Handle handle;
        uint64_t id = 0;
        uint64_t suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct DelayedCall {
        Component* owner = nullptr;
        std::string name;
        double due = 0;
        float repeat = 0;  // 0: once
        uint64_t scheduledFrame = 0;
        std::function<void()> call;
        bool cancelled = false;
        bool realTime = false;  // `due` is in real (unscaled) time
    };

    bool Ready(const Record& record, bool endOfFrame) const;
    // Resumes the record at index; destroys it when it finishes.
    void Resume(size_t index);
    void Kill(Record& record);
    void Compact();

    const Clock& clock;
    std::vector<Record> records;
    std::vector<DelayedCall> calls;
    uint64_t nextId = 1;
    int resumeDepth = 0;
    bool needsCompact = false;
};

}  // namespace engine
