/*
 * Exposes the timeline player to the type registry under string keys: its fields, and calls to
 * play, pause, resume, stop and set the time.
 */
#include "platform/packages/timeline/TimelineComponents.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/timeline/PlayableDirector.h"

namespace engine {

void RegisterTimelineComponents(TypeRegistry& registry) {
    // Play is overloaded, so lambdas pick each version, and the one with an asset gets its own
    // key, PlayAsset. SetTime takes a float here and widens it to double.
    registry.Register<PlayableDirector>("PlayableDirector")
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
        .Field("stopped", &PlayableDirector::stopped)
        .Call("Play", std::function<void(PlayableDirector&)>([](PlayableDirector& d) { d.Play(); }))
        .Call<std::string>("PlayAsset", [](PlayableDirector& d, std::string asset) { d.Play(asset); })
        .Operation("Pause", &PlayableDirector::Pause)
        .Operation("Resume", &PlayableDirector::Resume)
        .Operation("Stop", &PlayableDirector::Stop)
        .Call<float>("SetTime", [](PlayableDirector& d, float seconds) { d.SetTime(seconds); });
}

}  // namespace engine
