#include "platform/engine/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// A delayed call that throws is dropped, as a sequence that throws is
// stopped, and the frame goes on; false (with what it threw) when it threw.
bool RunCall(const std::function<void()>& call, std::string& thrown) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        thrown = e.what();
    } catch (...) {
        thrown = "an unknown exception";
    }
    return false;
}

}  // namespace

// Logs the exception and lets it go no further; passing out through handle.resume(), it would skip
// the resetting of running and resumeDepth in Resume.
void Sequence::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("A sequence stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A sequence stopped on an unknown exception");
    }
}

// Starts the awaited sequence as a record of its own, with the parent's owner, and runs it to its
// first wait inside this call. If it has already ended, returning false lets the parent go on
// without suspending. Otherwise the parent waits on the child's id; the child's record comes later
// in the vector, so when it ends during a pass the parent goes on in the next frame.
bool Sequence::await_suspend(Handle waiting) {
    auto& promise = waiting.promise();
    SequenceHandle child = promise.scheduler->Start(promise.owner, "", std::move(*this));
    if (!promise.scheduler->IsRunning(child)) return false;
    promise.wait = WaitState{WaitKind::Sequence, 0, child.id, {}};
    return true;
}

// Turns relative seconds into a deadline, counted from the co_await and not from the creation of
// the awaiter: 2 s awaited at time 10 gives until = 12.
void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
    auto& promise = h.promise();
    if (state.kind == WaitKind::GameTime || state.kind == WaitKind::RealTime) {
        state.until += promise.scheduler->Now(state.kind);
    }
    promise.wait = std::move(state);
}

detail::WaitAwaiter GameSeconds(float seconds) {
    return {WaitState{WaitKind::GameTime, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter RealSeconds(float seconds) {
    return {WaitState{WaitKind::RealTime, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, 0, {}}}; }
detail::WaitAwaiter FrameEnd() { return {WaitState{WaitKind::EndOfFrame, 0, 0, {}}}; }
detail::WaitAwaiter UntilTrue(std::function<bool()> condition) {
    return {WaitState{WaitKind::Until, 0, 0, std::move(condition)}};
}
detail::WaitAwaiter WhileTrue(std::function<bool()> condition) {
    return {WaitState{WaitKind::While, 0, 0, std::move(condition)}};
}
detail::WaitAwaiter WaitForSequence(SequenceHandle other) {
    return {WaitState{WaitKind::Sequence, 0, other.id, {}}};
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& record : records)
        if (record.handle) record.handle.destroy();
}

double SequenceScheduler::Now(WaitKind kind) const {
    return kind == WaitKind::RealTime ? clock.unscaledTimeExact : clock.timeExact;
}

// Takes the frame over from `sequence`; from here Kill or the destructor destroys it. The returned
// handle may name a sequence that has already ended, since Resume runs before the return.
SequenceHandle SequenceScheduler::Start(Component* owner, std::string_view name, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    uint64_t id = nextId++;
    auto& promise = handle.promise();
    // Set before Resume, because a co_await in the first stretch already reads scheduler and
    // owner.
    promise.scheduler = this;
    promise.owner = owner;
    promise.id = id;
    records.push_back(Record{owner, std::string(name), handle, id, clock.frameCount});
    Resume(records.size() - 1);
    return SequenceHandle{id};
}

void SequenceScheduler::Resume(size_t index) {
    Sequence::Handle handle = records[index].handle;
    ++resumeDepth;
    records[index].running = true;
    handle.resume();
    // The vector may have grown while the sequence ran; index stays valid
    // because records are only erased by Compact at depth 0.
    Record& record = records[index];
    record.running = false;
    --resumeDepth;
    if (handle.done() || record.stopRequested) {
        Kill(record);
    } else {
        record.suspendedFrame = clock.frameCount;
    }
    if (resumeDepth == 0 && needsCompact) Compact();
}

// Destroys the frame but leaves the record, with a null handle, for Compact. A frame must not be
// destroyed while it runs. A parent whose co_await is just starting a child still counts as
// running, so a child that stops it is deferred too, until Resume sees stopRequested.
void SequenceScheduler::Kill(Record& record) {
    if (!record.handle) return;
    if (record.running) {
        // A sequence stopping itself: it ends at its next wait.
        record.stopRequested = true;
        return;
    }
    Sequence::Handle handle = std::exchange(record.handle, {});
    record.owner = nullptr;
    needsCompact = true;
    handle.destroy();
}

void SequenceScheduler::Compact() {
    std::erase_if(records, [](const Record& r) { return !r.handle; });
    std::erase_if(calls, [](const DelayedCall& c) { return c.cancelled; });
    needsCompact = false;
}

void SequenceScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& record : records)
        if (record.handle && record.owner == owner && record.name == name) Kill(record);
    if (resumeDepth == 0 && needsCompact) Compact();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& record : records)
        if (record.handle && record.id == handle.id) Kill(record);
    if (resumeDepth == 0 && needsCompact) Compact();
}

// Also reaches children started by co_await, which share the owner but are separate records;
// stopping only the parent by its handle leaves them running. Delayed calls are untouched.
void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& record : records)
        if (record.handle && record.owner == owner) Kill(record);
    if (resumeDepth == 0 && needsCompact) Compact();
}

bool SequenceScheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (const auto& record : records)
        if (record.handle && !record.stopRequested && record.owner == owner && record.name == name) return true;
    return false;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    for (const auto& record : records)
        if (record.handle && !record.stopRequested && record.id == handle.id) return true;
    return false;
}

int SequenceScheduler::RunningCount() const {
    int n = 0;
    for (const auto& record : records)
        if (record.handle && !record.stopRequested) ++n;
    return n;
}

bool SequenceScheduler::Ready(const Record& record, bool endOfFrame) const {
    const WaitState& wait = record.handle.promise().wait;
    // End-of-frame waits skip the frame check below, so a sequence that suspends during the update
    // can resume at the end of the same frame.
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    if (wait.kind == WaitKind::EndOfFrame) return false;
    // Other waits last at least until the next frame, even WaitForSeconds(0).
    if (clock.frameCount <= record.suspendedFrame) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return clock.timeExact + 1e-9 >= wait.until;
        case WaitKind::RealTime: return clock.unscaledTimeExact + 1e-9 >= wait.until;
        case WaitKind::Until: return !wait.condition || wait.condition();
        case WaitKind::While: return !wait.condition || !wait.condition();
        case WaitKind::Sequence: return !IsRunning(SequenceHandle{wait.sequenceId});
        case WaitKind::EndOfFrame: return false;
    }
    return true;
}

void SequenceScheduler::ResumeAfterUpdate() {
    // Only records that existed at the start of the pass; ones started during
    // it have just run to their first wait.
    size_t count = records.size();
    ++resumeDepth;
    for (size_t i = 0; i < count; ++i) {
        if (records[i].handle && !records[i].stopRequested && Ready(records[i], false)) Resume(i);
    }
    size_t callCount = calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        const double now = calls[i].realTime ? clock.unscaledTimeExact : clock.timeExact;
        if (calls[i].cancelled || clock.frameCount <= calls[i].scheduledFrame || now + 1e-9 < calls[i].due) continue;
        std::function<void()> call = std::move(calls[i].call);
        std::string thrown;
        // By index after the call: it may schedule others, which can move the list.
        if (calls[i].repeat > 0) {
            calls[i].due += calls[i].repeat;
            const bool ran = RunCall(call, thrown);
            if (!ran) calls[i].cancelled = true;
            if (calls[i].cancelled) needsCompact = true;
            else calls[i].call = std::move(call);
        } else {
            calls[i].cancelled = true;
            needsCompact = true;
            RunCall(call, thrown);
        }
        if (!thrown.empty())
            Log::Error("The delayed call '" + calls[i].name + "' was dropped on an exception: " + thrown);
    }
    --resumeDepth;
    if (needsCompact) Compact();
}

void SequenceScheduler::ResumeAtEndOfFrame() {
    size_t count = records.size();
    ++resumeDepth;
    for (size_t i = 0; i < count; ++i) {
        if (records[i].handle && !records[i].stopRequested && Ready(records[i], true)) Resume(i);
    }
    --resumeDepth;
    if (needsCompact) Compact();
}

void SequenceScheduler::Invoke(Component* owner, std::string_view name, float delay, std::function<void()> call) {
    calls.push_back(DelayedCall{owner, std::string(name), clock.timeExact + std::max(0.0f, delay), 0, clock.frameCount,
                                std::move(call), false});
}

void SequenceScheduler::InvokeRepeating(Component* owner, std::string_view name, float delay, float repeat,
                                        std::function<void()> call) {
    // The interval is clamped to 0 below, which ResumeAfterUpdate treats as firing once.
    if (repeat <= 0) {
        Log::Warning("InvokeRepeating needs a repeat interval above 0 s: '" + std::string(name) + "' runs once");
    }
    calls.push_back(DelayedCall{owner, std::string(name), clock.timeExact + std::max(0.0f, delay), std::max(0.0f, repeat),
                                clock.frameCount, std::move(call), false});
}

void SequenceScheduler::InvokeRealTime(Component* owner, std::string_view name, float delay,
                                        std::function<void()> call) {
    calls.push_back(DelayedCall{owner, std::string(name), clock.unscaledTimeExact + std::max(0.0f, delay), 0,
                                clock.frameCount, std::move(call), false, true});
}

// Only marks the call while a pass runs, so a repeating call can cancel itself: the firing loop
// reads the flag after the call returns and does not put the function back.
void SequenceScheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& call : calls)
        if (!call.cancelled && call.owner == owner && call.name == name) {
            call.cancelled = true;
            needsCompact = true;
        }
    if (resumeDepth == 0 && needsCompact) Compact();
}

void SequenceScheduler::CancelAllInvokes(const Component* owner) {
    for (auto& call : calls)
        if (!call.cancelled && call.owner == owner) {
            call.cancelled = true;
            needsCompact = true;
        }
    if (resumeDepth == 0 && needsCompact) Compact();
}

bool SequenceScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& call : calls)
        if (!call.cancelled && call.owner == owner && call.name == name) return true;
    return false;
}

}  // namespace engine
