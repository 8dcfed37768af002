#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLoader.h"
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

void AnimationSystem::Add(Animator& animator) {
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
    std::vector<Ref<Animator>> snapshot = animators;
    for (const auto& ref : snapshot) {
        Animator* animator = ref.Get();
        if (!animator || !animator->IsActiveAndEnabled() || animator->gameObject().IsDestroying()) continue;
        animator->Advance(dt);
        HandOverRootMotion(*animator);
    }
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
}

void AnimationSystem::HandOverRootMotion(Animator& animator) {
    std::vector<Ref<Component>> handlers;
    for (const auto& c : animator.gameObject().Components())
        if (c.get() != &animator && (c->HookMask() & HookRootMotion) && c->IsActiveAndEnabled())
            handlers.emplace_back(c.get());
    for (const auto& handler : handlers)
        if (Component* c = handler.Get(); c && c->IsActiveAndEnabled()) c->OnRootMotion();
    if (!handlers.empty() || !animator.applyRootMotion) return;
    Transform& t = animator.transform();
    t.SetPositionAndRotation(t.position() + animator.deltaPosition,
                             glm::normalize(t.rotation() * animator.deltaRotation));
}

}  // namespace engine
