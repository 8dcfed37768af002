#pragma once
// Calls posted to run after a delay of real (unscaled) time, on the main
// thread, from the frame of the service that owns the queue. The stand-in
// SDKs answer through it: ads run while the game is paused, so their latency
// never waits for game time. A call never runs in the frame that posted it,
// and calls due together run in the order they were posted. A call that
// throws is caught and logged, so nothing crosses the frame loop.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ads {

class RealTimeCallQueue {
public:
    // `owner` names the service in log lines.
    explicit RealTimeCallQueue(std::string owner) : owner(std::move(owner)) {}

    void Post(double now, uint64_t frame, float delaySeconds, std::function<void()> call);
    // Runs every call due at `now` that was posted before `frame`.
    void RunDue(double now, uint64_t frame);
    bool Empty() const { return calls.empty(); }
    void Clear() { calls.clear(); }

private:
    struct Call {
        double due;
        uint64_t postedFrame;
        uint64_t order;
        std::function<void()> run;
    };
    std::string owner;
    std::vector<Call> calls;
    uint64_t nextOrder = 0;
};

}  // namespace ads
