/*
 * Keeps delayed calls in an unsorted list, from which each RunDue extracts, sorts and runs those
 * that are due. The caller supplies time and frame to both methods and must take them from the
 * same clock.
 */
#include "platform/packages/ads/RealTimeCallQueue.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace ads {

void RealTimeCallQueue::Post(double now, uint64_t frame, float delaySeconds, std::function<void()> call) {
    double delay = delaySeconds > 0 ? delaySeconds : 0;
    calls.push_back(Call{now + delay, frame, nextOrder++, std::move(call)});
}

void RealTimeCallQueue::RunDue(double now, uint64_t frame) {
    // Due calls leave the list before any runs, so a handler may Post without invalidating this
    // iteration; its new call waits for a later frame.
    std::vector<Call> due;
    for (auto it = calls.begin(); it != calls.end();) {
        if (it->due <= now + 1e-9 && it->postedFrame < frame) {
            due.push_back(std::move(*it));
            it = calls.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& call : due) {
        try {
            call.run();
        } catch (const std::exception& e) {
            engine::Log::Error(owner + ": an event handler failed: " + e.what());
        } catch (...) {
            engine::Log::Error(owner + ": an event handler failed with an unknown error");
        }
    }
}

}  // namespace ads
