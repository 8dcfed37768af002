#pragma once
// Poses a figure's bones (its child objects) from the clips its Animator's
// states name, once per frame right after the animators advanced:
//   - per layer, the current state's clip at its normalised time, cross-faded
//     into the next state's by the animator's blend progress;
//   - a blend state mixes its clips by a float parameter and plays them at
//     the rate that matches its root speed to the clips' `distance`, so the
//     feet do not skate;
//   - layers above the first mix in by their weight, only over the bones of
//     their mask (each masked bone with everything below it);
//   - an additive state adds its clip's motion over the layer's default state
//     (hit reactions over walking).
// The result is written to the bones' local rotations (and the hips' height),
// which the aim solver (LateUpdate) may bend further.
//
// Posing is skipped while the figure is not drawn (AnimationSystem's pose
// view) and while it is ragdolled (the hips' Rigidbody is dynamic); it never
// touches the animator or anything gameplay reads, so runs with and without
// it are the same. When the ragdoll ends (Revive) the pose blends from where
// the parts lay to the animated pose over `getUpTime` seconds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Animator;
class AnimatorGraph;
class AnimationClip;
class Rigidbody;

class Skeleton : public Component {
public:
    Ref<Animator> animator;       // empty: the nearest Animator on this object or above, at Start
    std::string hips = "Pelvis";  // the bone that takes the clips' root height
    float getUpTime = 0.4f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // One pose pass of `dt` game seconds; AnimationSystem calls it after the
    // animators advanced. `drawn`: whether the figure is in view this frame.
    void Evaluate(float dt, bool drawn);

    bool IsRagdolled() const;
    bool IsGettingUp() const { return getUpLeft > 0; }
    // The bones the clips move, by name; null when there is no such bone.
    Transform* Bone(std::string_view name) const;
    int boneCount() const { return static_cast<int>(bones.size()); }
    // How many times the pose was written (a pass skipped does not count).
    uint64_t posesWritten() const { return written; }

private:
    struct BoneInfo {
        Ref<Transform> transform;
        std::string name;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0, 0, 0};
    };
    struct BoundClip {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<std::pair<int, int>> tracks;  // (track, bone)
    };
    struct BoundState {
        int clip = -1;  // into clips
        std::vector<std::pair<int, float>> blend;  // (clip, threshold)
        int blendParameter = -1;
        bool additive = false;
        float rootSpeed = 0;
        int rootSpeedParameter = -1;
    };
    struct BoundLayer {
        std::vector<BoundState> states;
        std::vector<float> phase;  // per state, for blends; < 0 until it plays
        std::vector<char> masked;  // per bone
        int defaultState = -1;
    };
    using Pose = std::vector<Quaternion>;

    void Bind(const AnimatorGraph& graph);
    int BindClip(const std::string& name, std::vector<std::shared_ptr<const AnimationClip>>& loaded);
    void AdvancePhases(const Animator& a, float dt);
    float BlendRate(const Animator& a, const BoundState& s, float& weightOut, int& from, int& to) const;
    // Writes the state's pose over `out` (bones it has no keys for stay);
    // false when the state poses nothing.
    bool SampleState(const Animator& a, int layer, int state, float normalizedTime, Pose& out, float& height);
    void SampleClip(const BoundClip& c, float seconds, Pose& out) const;
    void RecordRagdollPose();
    void Write(const Pose& p, float height);

    std::vector<BoneInfo> bones;
    int hipsBone = -1;
    const AnimatorGraph* boundGraph = nullptr;
    std::vector<BoundClip> clips;
    std::vector<BoundLayer> layers;
    Pose pose, layerPose, nextPose, scratch;
    Ref<Rigidbody> hipsBody;
    bool wasRagdolled = false;
    float getUpLeft = 0;
    Pose fromRotations;
    Vector3 fromHips{0, 0, 0};
    uint64_t written = 0;
};

}  // namespace engine
