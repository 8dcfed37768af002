#include "platform/animation/RegisterAnimation.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Skeleton.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterAnimationComponents(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Field("deltaPosition", &Animator::deltaPosition)
        .Field("deltaRotation", &Animator::deltaRotation)
        .Call<std::string>("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Call<std::string>("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); })
        .Call<std::string>("Play", [](Animator& a, std::string state) { a.Play(state); })
        .Call<std::string>("SetController", [](Animator& a, std::string name) { a.SetController(name); })
        .Call<float>("SetSpeed", [](Animator& a, float value) { a.speed = value; })
        .Operation("Rebind", &Animator::Rebind);

    registry.Struct<AnimationEventResponse>("AnimationEventResponse")
        .Field("event", &AnimationEventResponse::event)
        .Field("response", &AnimationEventResponse::response);
    registry.Register<AnimationEvents>("AnimationEvents")
        .Field("responses", &AnimationEvents::responses)
        .Call<std::string>("Raise", [](AnimationEvents& self, std::string event) { self.Raise(event); });

    registry.Register<Skeleton>("Skeleton")
        .Field("animator", &Skeleton::animator)
        .Field("hips", &Skeleton::hips)
        .Field("getUpTime", &Skeleton::getUpTime);
}

}  // namespace engine
