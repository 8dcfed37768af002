#include "platform/animation/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

void CollectByName(Transform& t, std::vector<Transform*>& out) {
    for (Transform* child : t.Children()) {
        out.push_back(child);
        CollectByName(*child, out);
    }
}

}  // namespace

void Skeleton::Start() {
    if (!animator.Get()) animator = Ref<Animator>(gameObject().GetComponentInParent<Animator>());
}

void Skeleton::OnEnable() { world().System<AnimationSystem>().Add(*this); }

void Skeleton::OnDisable() {
    if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

Transform* Skeleton::Bone(std::string_view name) const {
    for (const BoneInfo& b : bones)
        if (b.name == name) return b.transform.Get();
    return nullptr;
}

bool Skeleton::IsRagdolled() const {
    const Rigidbody* body = hipsBody.Get();
    return body && body->IsActiveAndEnabled() && !body->isKinematic();
}

int Skeleton::BindClip(const std::string& name, std::vector<std::shared_ptr<const AnimationClip>>& loaded) {
    std::shared_ptr<const AnimationClip> clip = world().System<AnimationSystem>().Clip(name);
    if (!clip) return -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].clip == clip) return static_cast<int>(i);
    loaded.push_back(clip);
    clips.push_back(BoundClip{clip, {}});
    return static_cast<int>(clips.size() - 1);
}

void Skeleton::Bind(const AnimatorGraph& graph) {
    boundGraph = &graph;
    clips.clear();
    layers.clear();
    bones.clear();
    hipsBone = -1;
    std::vector<std::shared_ptr<const AnimationClip>> loaded;
    for (const AnimatorLayerDef& layerDef : graph.layers) {
        BoundLayer layer;
        layer.defaultState = layerDef.defaultState;
        for (const AnimatorStateDef& s : layerDef.states) {
            BoundState state;
            if (!s.clip.empty()) state.clip = BindClip(s.clip, loaded);
            for (const AnimatorBlendClip& b : s.blend) {
                int c = BindClip(b.clip, loaded);
                if (c >= 0) state.blend.emplace_back(c, b.threshold);
            }
            state.blendParameter = s.blendParameter;
            state.additive = s.additive;
            state.rootSpeed = s.rootSpeed;
            state.rootSpeedParameter = s.rootSpeedParameter;
            layer.states.push_back(std::move(state));
        }
        layer.phase.assign(layer.states.size(), -1.0f);
        layers.push_back(std::move(layer));
    }

    // The bones are the descendants the clips name (first found by name), and the hips.
    std::vector<Transform*> descendants;
    CollectByName(transform(), descendants);
    auto boneIndex = [&](const std::string& name) {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name) return static_cast<int>(i);
        for (Transform* t : descendants)
            if (t->gameObject().name == name) {
                bones.push_back(BoneInfo{Ref<Transform>(t), name, t->localRotation(), t->localPosition()});
                return static_cast<int>(bones.size() - 1);
            }
        return -1;
    };
    hipsBone = boneIndex(hips);
    for (BoundClip& c : clips)
        for (size_t track = 0; track < c.clip->tracks.size(); ++track) {
            int bone = boneIndex(c.clip->tracks[track].bone);
            if (bone >= 0) c.tracks.emplace_back(static_cast<int>(track), bone);
        }
    if (hipsBone >= 0) {
        Transform* t = bones[static_cast<size_t>(hipsBone)].transform.Get();
        hipsBody = Ref<Rigidbody>(t ? t->gameObject().GetComponent<Rigidbody>() : nullptr);
    }

    // Masks: a bone is masked when it or a parent up to the figure is named.
    for (size_t l = 0; l < layers.size(); ++l) {
        const std::vector<std::string>& mask = graph.layers[l].mask;
        layers[l].masked.assign(bones.size(), mask.empty() ? 1 : 0);
        if (mask.empty()) continue;
        for (size_t b = 0; b < bones.size(); ++b)
            for (Transform* t = bones[b].transform.Get(); t && t != &transform(); t = t->parent())
                if (std::find(mask.begin(), mask.end(), t->gameObject().name) != mask.end()) {
                    layers[l].masked[b] = 1;
                    break;
                }
    }
    pose.resize(bones.size());
    layerPose.resize(bones.size());
    nextPose.resize(bones.size());
    scratch.resize(bones.size());
}

void Skeleton::SampleClip(const BoundClip& c, float seconds, Pose& out) const {
    for (const auto& [track, bone] : c.tracks) out[static_cast<size_t>(bone)] = c.clip->SampleTrack(static_cast<size_t>(track), seconds);
}

// The blend's two neighbouring clips around the parameter and the cycle rate
// (cycles per second) that keeps their feet planted at the state's root speed.
float Skeleton::BlendRate(const Animator& a, const BoundState& s, float& weight, int& from, int& to) const {
    float value = a.FloatAt(s.blendParameter);
    from = to = 0;
    weight = 0;
    const size_t n = s.blend.size();
    if (value >= s.blend.back().second) {
        from = to = static_cast<int>(n - 1);
    } else if (value > s.blend.front().second) {
        for (size_t i = 1; i < n; ++i)
            if (value < s.blend[i].second) {
                from = static_cast<int>(i - 1);
                to = static_cast<int>(i);
                weight = (value - s.blend[i - 1].second) / (s.blend[i].second - s.blend[i - 1].second);
                break;
            }
    }
    float speed = std::fabs(s.rootSpeed * (s.rootSpeedParameter >= 0 ? a.FloatAt(s.rootSpeedParameter) : 1.0f));
    auto rate = [&](int i) {
        const AnimationClip& clip = *clips[static_cast<size_t>(s.blend[static_cast<size_t>(i)].first)].clip;
        return clip.distance > 0 && speed > 0 ? speed / clip.distance : 1.0f / clip.length;
    };
    return rate(from) + (rate(to) - rate(from)) * weight;
}

void Skeleton::AdvancePhases(const Animator& a, float dt) {
    float step = dt * (std::isfinite(a.speed) ? a.speed : 0.0f);
    for (size_t l = 0; l < layers.size(); ++l) {
        BoundLayer& layer = layers[l];
        Animator::Playback p = a.LayerPlayback(static_cast<int>(l));
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const BoundState& state = layer.states[s];
            if (state.blend.size() < 2) continue;
            bool playing = static_cast<int>(s) == p.state || static_cast<int>(s) == p.next;
            if (!playing) {
                layer.phase[s] = -1;
                continue;
            }
            if (layer.phase[s] < 0) layer.phase[s] = static_cast<int>(s) == p.state ? p.time : p.nextTime;
            float weight = 0;
            int from = 0, to = 0;
            layer.phase[s] += step * BlendRate(a, state, weight, from, to);
            layer.phase[s] -= std::floor(layer.phase[s]);
        }
    }
}

bool Skeleton::SampleState(const Animator& a, int layerIndex, int stateIndex, float normalizedTime, Pose& out,
                           float& height) {
    BoundLayer& layer = layers[static_cast<size_t>(layerIndex)];
    if (stateIndex < 0 || stateIndex >= static_cast<int>(layer.states.size())) return false;
    const BoundState& s = layer.states[static_cast<size_t>(stateIndex)];
    if (s.clip >= 0) {
        const BoundClip& c = clips[static_cast<size_t>(s.clip)];
        float seconds = c.clip->TimeAt(normalizedTime);
        if (!s.additive) {
            SampleClip(c, seconds, out);
            if (layerIndex == 0) height = c.clip->SampleHeight(seconds);
            return true;
        }
        // The clip's motion from its first key, over the layer's resting state.
        if (layer.defaultState >= 0 && layer.defaultState != stateIndex &&
            !layer.states[static_cast<size_t>(layer.defaultState)].additive)
            SampleState(a, layerIndex, layer.defaultState, normalizedTime, out, height);
        for (const auto& [track, bone] : c.tracks) {
            const AnimationClip& clip = *c.clip;
            Quaternion first = clip.tracks[static_cast<size_t>(track)].rotations.front();
            Quaternion now = clip.SampleTrack(static_cast<size_t>(track), seconds);
            out[static_cast<size_t>(bone)] = glm::normalize(out[static_cast<size_t>(bone)] * glm::inverse(first) * now);
        }
        if (layerIndex == 0) height += c.clip->SampleHeight(seconds) - c.clip->SampleHeight(0);
        return true;
    }
    if (s.blend.size() >= 2) {
        float weight = 0;
        int from = 0, to = 0;
        BlendRate(a, s, weight, from, to);
        float phase = layer.phase[static_cast<size_t>(stateIndex)];
        if (phase < 0) phase = normalizedTime;
        const BoundClip& ca = clips[static_cast<size_t>(s.blend[static_cast<size_t>(from)].first)];
        const BoundClip& cb = clips[static_cast<size_t>(s.blend[static_cast<size_t>(to)].first)];
        scratch = out;
        SampleClip(ca, ca.clip->TimeAt(phase), out);
        float ha = ca.clip->SampleHeight(ca.clip->TimeAt(phase));
        if (from != to && weight > 0) {
            SampleClip(cb, cb.clip->TimeAt(phase), scratch);
            // Bones only the second clip keys start from the layer's input, as in `out`.
            for (size_t b = 0; b < out.size(); ++b) out[b] = math::Slerp(out[b], scratch[b], weight);
            ha += (cb.clip->SampleHeight(cb.clip->TimeAt(phase)) - ha) * weight;
        }
        if (layerIndex == 0) height = ha;
        return true;
    }
    return false;
}

void Skeleton::RecordRagdollPose() {
    fromRotations.resize(bones.size());
    for (size_t b = 0; b < bones.size(); ++b)
        if (Transform* t = bones[b].transform.Get()) fromRotations[b] = t->localRotation();
    if (hipsBone >= 0)
        if (Transform* t = bones[static_cast<size_t>(hipsBone)].transform.Get()) fromHips = t->localPosition();
}

void Skeleton::Write(const Pose& p, float height) {
    for (size_t b = 0; b < bones.size(); ++b)
        if (Transform* t = bones[b].transform.Get()) t->SetLocalRotation(p[b]);
    if (hipsBone >= 0)
        if (Transform* t = bones[static_cast<size_t>(hipsBone)].transform.Get()) {
            Vector3 standing = bones[static_cast<size_t>(hipsBone)].restPosition + Vector3(0, height, 0);
            if (getUpLeft > 0 && getUpTime > 0) standing += (fromHips - standing) * (getUpLeft / getUpTime);
            t->SetLocalPosition(standing);
        }
    ++written;
}

void Skeleton::Evaluate(float dt, bool drawn) {
    Animator* a = animator.Get();
    const AnimatorGraph* graph = a ? a->Graph() : nullptr;
    if (!graph) return;
    if (graph != boundGraph) Bind(*graph);
    if (IsRagdolled()) {
        // The parts lie where physics put them; remember it for the way back.
        RecordRagdollPose();
        wasRagdolled = true;
        return;
    }
    if (wasRagdolled) {
        wasRagdolled = false;
        getUpLeft = getUpTime;
        // The joints kept the parts together; only the hips travel, and they blend back.
        for (size_t b = 0; b < bones.size(); ++b)
            if (static_cast<int>(b) != hipsBone)
                if (Transform* t = bones[b].transform.Get()) t->SetLocalPosition(bones[b].restPosition);
    }
    if (!drawn && getUpLeft <= 0) return;
    if (!a->IsActiveAndEnabled()) return;

    AdvancePhases(*a, dt);
    for (size_t b = 0; b < bones.size(); ++b) pose[b] = bones[b].restRotation;
    float height = 0;
    for (size_t l = 0; l < layers.size(); ++l) {
        Animator::Playback p = a->LayerPlayback(static_cast<int>(l));
        float weight = l == 0 ? 1.0f : p.weight;
        if (weight <= 0 || p.state < 0) continue;
        layerPose = pose;
        float h = height, nextH = height;
        bool current = SampleState(*a, static_cast<int>(l), p.state, p.time, layerPose, h);
        bool next = false;
        if (p.next >= 0) {
            nextPose = pose;
            next = SampleState(*a, static_cast<int>(l), p.next, p.nextTime, nextPose, nextH);
            if (next || current)
                for (size_t b = 0; b < bones.size(); ++b) layerPose[b] = math::Slerp(layerPose[b], nextPose[b], p.blend);
            h += (nextH - h) * p.blend;
        }
        if (!current && !next) continue;
        const std::vector<char>& masked = layers[l].masked;
        for (size_t b = 0; b < bones.size(); ++b)
            if (masked[b]) pose[b] = weight >= 1 ? layerPose[b] : math::Slerp(pose[b], layerPose[b], weight);
        if (l == 0) height = h;
    }
    if (getUpLeft > 0) {
        float t = getUpTime > 0 ? 1.0f - getUpLeft / getUpTime : 1.0f;
        for (size_t b = 0; b < bones.size() && b < fromRotations.size(); ++b)
            pose[b] = math::Slerp(fromRotations[b], pose[b], t);
    }
    Write(pose, height);
    getUpLeft = std::max(0.0f, getUpLeft - dt);
}

}  // namespace engine
