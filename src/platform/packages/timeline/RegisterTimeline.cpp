#include "platform/packages/timeline/RegisterTimeline.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/timeline/TimelinePlayer.h"

namespace engine {

void RegisterTimelineComponents(TypeRegistry& registry) {
    registry.Register<TimelinePlayer>("TimelinePlayer")
        .Field("timelineAsset", &TimelinePlayer::timelineAsset)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Field("endMode", &TimelinePlayer::endMode)
        .Field("stopped", &TimelinePlayer::stopped)
        .Call("Play", std::function<void(TimelinePlayer&)>([](TimelinePlayer& d) { d.Play(); }))
        .Call<std::string>("PlayAsset", [](TimelinePlayer& d, std::string asset) { d.Play(asset); })
        .Operation("Pause", &TimelinePlayer::Pause)
        .Operation("Resume", &TimelinePlayer::Resume)
        .Operation("Stop", &TimelinePlayer::Stop)
        .Call<float>("SetTime", [](TimelinePlayer& d, float seconds) { d.SetTime(seconds); });
}

}  // namespace engine
