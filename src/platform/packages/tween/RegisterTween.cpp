#include "platform/packages/tween/RegisterTween.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/tween/TweenAnimation.h"

namespace engine {

void RegisterTweenComponents(TypeRegistry& registry) {
    registry.Register<TweenAnimation>("TweenAnimation")
        .Field("animationType", &TweenAnimation::animationType)
        .Field("target", &TweenAnimation::target)
        .Field("from", &TweenAnimation::from)
        .Field("to", &TweenAnimation::to)
        .Field("useCurrentAsFrom", &TweenAnimation::useCurrentAsFrom)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Field("id", &TweenAnimation::id)
        .Field("onComplete", &TweenAnimation::onComplete)
        .Operation("CreateTween", &TweenAnimation::CreateTween)
        .Operation("Play", &TweenAnimation::Play)
        .Operation("Pause", &TweenAnimation::Pause)
        .Operation("Restart", &TweenAnimation::Restart)
        .Operation("Rewind", &TweenAnimation::Rewind)
        .Operation("Complete", &TweenAnimation::Complete)
        .Operation("Kill", &TweenAnimation::Kill);
}

}  // namespace engine
