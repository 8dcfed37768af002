#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/animation/ClipLoader.h"
#include "platform/animation/Skeleton.h"
#include "platform/engine/Hooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

std::shared_ptr<const AnimatorGraph> AnimationSystem::Graph(const std::string& name) {
    if (auto it = graphs.find(name); it != graphs.end()) return it->second;
    AnimatorGraphLoadResult result = AnimatorGraphLoader::Load(world, name);
    if (!result.ok()) {
        Log::Error("Animator graph '" + name + "' not loaded: " + result.ErrorText());
        broken.push_back(name);
    }
    graphs[name] = result.graph;
    return result.graph;
}

std::shared_ptr<const AnimationClip> AnimationSystem::Clip(const std::string& name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    ClipLoadResult result = ClipLoader::Load(world, name);
    if (!result.ok()) Log::Error("Animation clip '" + name + "' not loaded: " + result.ErrorText());
    clips[name] = result.clip;
    return result.clip;
}

void AnimationSystem::Add(Skeleton& skeleton) {
    for (const auto& s : skeletons)
        if (s.Get() == &skeleton) return;
    skeletons.emplace_back(&skeleton);
}

void AnimationSystem::Remove(Skeleton& skeleton) {
    std::erase_if(skeletons, [&](const Ref<Skeleton>& s) { return s.Get() == &skeleton || !s; });
}

void AnimationSystem::PoseSkeletons(float dt) {
    const float reach2 = poseView.distance * poseView.distance;
    for (const auto& ref : skeletons) {
        Skeleton* skeleton = ref.Get();
        if (!skeleton || !skeleton->IsActiveAndEnabled()) continue;
        bool drawn = poseView.drawn && glm::dot(skeleton->transform().position() - poseView.eye,
                                                skeleton->transform().position() - poseView.eye) <= reach2;
        skeleton->Evaluate(dt, drawn);
    }
}

void AnimationSystem::Add(Animator& animator) {
    // A duplicate entry would advance the animator twice per step.
    for (const auto& a : animators)
        if (a.Get() == &animator) return;
    animators.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(animators, [&](const Ref<Animator>& a) { return a.Get() == &animator || !a; });
}

void AnimationSystem::WarnOnce(const std::string& key, const std::string& text) {
    if (warned.insert(key).second) Log::Warning(text);
}

void AnimationSystem::Animate(float dt) {
    // By index over a snapshot: root-motion handlers may enable or disable animators.
    animatorScratch.assign(animators.begin(), animators.end());
    for (const auto& ref : animatorScratch) {
        Animator* animator = ref.Get();
        if (!animator || !animator->IsActiveAndEnabled() || animator->gameObject().IsDestroying()) continue;
        animator->Advance(dt);
        HandOverRootMotion(*animator);
        for (const std::string* name : animator->FiredEvents())
                eventScratch.push_back({Ref<AnimationEvents>(animator->EventReceiver()), name});
    }
    animatorScratch.clear();
    // Raised once every animator stepped: a response may switch animators on or off.
    for (const auto& [receiver, name] : eventScratch)
        if (AnimationEvents* events = receiver.Get(); events && events->IsActiveAndEnabled()) events->Raise(*name);
    eventScratch.clear();
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
    PoseSkeletons(dt);
}

void AnimationSystem::HandOverRootMotion(Animator& animator) {
    handlerScratch.clear();
    for (const auto& c : animator.gameObject().Components())
        if (c.get() != &animator && (c->HookMask() & HookRootMotion) && c->IsActiveAndEnabled())
            handlerScratch.emplace_back(c.get());
    // Handlers may disable or destroy one another: each is checked again before its call.
    for (const auto& handler : handlerScratch)
        if (Component* c = handler.Get(); c && c->IsActiveAndEnabled()) c->OnRootMotion();
    if (!handlerScratch.empty() || !animator.applyRootMotion) return;
    Transform& t = animator.transform();
    t.SetPositionAndRotation(t.position() + animator.deltaPosition,
                             glm::normalize(t.rotation() * animator.deltaRotation));
}

}  // namespace engine
