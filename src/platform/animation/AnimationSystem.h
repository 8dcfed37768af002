#pragma once
// The animation service of a world: caches animator graphs (each file is read
// and validated once per world; a broken or missing one is logged once and
// every animator naming it stays inert) and clips, advances the enabled
// animators at frame step 6 by the frame's game time, raises the clip events
// they passed (AnimationEvents.h), then poses the
// skeletons (Skeleton.h) that are in view or ragdolled.
//
// Root motion rule, applied to each animator right after it advanced:
// OnRootMotion() is called on every other enabled component of its object
// that overrides it; when at least one does, that code owns the motion (it
// reads deltaPosition / deltaRotation, typically into a rigid body's
// velocity) and the transform is left alone. When none does and
// applyRootMotion is set, the animator moves the transform itself:
// position += deltaPosition, rotation = rotation x deltaRotation.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class AnimationEvents;
class Animator;
class Component;
class Skeleton;
class World;

// Where figures are seen from: posing is for figures within `distance` of
// `eye` while `drawn`. Headless runs draw nothing, so they pose nothing.
struct PoseView {
    bool drawn = false;
    Vector3 eye{0, 0, 0};
    float distance = 150;
};

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : world(world) {}

    // The graph content/animators/<name>.json; null (logged once) when it
    // is missing or invalid.
    std::shared_ptr<const AnimatorGraph> Graph(const std::string& name);

    // Names of the graphs asked for that were missing or invalid, in the order
    // first asked; a run treats any as broken content.
    const std::vector<std::string>& BrokenGraphs() const { return broken; }

    // The clip content/animations/<name>.json; null (logged once) when it is
    // missing or invalid.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);

    // Advances the animators, then poses the skeletons.
    void Animate(float dt) override;

    // Animators and skeletons join while enabled (they do this themselves).
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Skeleton& skeleton);
    void Remove(Skeleton& skeleton);

    // Set by the presentation each frame before the world steps.
    void SetPoseView(const PoseView& view) { poseView = view; }
    const PoseView& poseViewSettings() const { return poseView; }
    // Poses the skeletons only (after the animators advanced); Animate calls it.
    void PoseSkeletons(float dt);

    // Logs `text` as a warning the first time `key` is seen in this world.
    void WarnOnce(const std::string& key, const std::string& text);

private:
    void HandOverRootMotion(Animator& animator);

    World& world;
    std::map<std::string, std::shared_ptr<const AnimatorGraph>, std::less<>> graphs;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Skeleton>> skeletons;
    // Reused every frame, so a steady frame allocates nothing.
    std::vector<Ref<Animator>> animatorScratch;
    std::vector<Ref<Component>> handlerScratch;
    struct FiredEvent {
        Ref<AnimationEvents> receiver;
        const std::string* name;
    };
    std::vector<FiredEvent> eventScratch;
    PoseView poseView;
    std::set<std::string, std::less<>> warned;
    std::vector<std::string> broken;
};

}  // namespace engine
