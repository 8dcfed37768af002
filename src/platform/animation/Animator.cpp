#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// These predicates tell FindParameter which types a call accepts. IsFlag lets the bool calls take
// triggers too, while SetTrigger and ResetTrigger use the stricter IsTrigger.
bool IsFloat(AnimatorParameterType t) { return t == AnimatorParameterType::Float; }
bool IsInt(AnimatorParameterType t) { return t == AnimatorParameterType::Int; }
bool IsFlag(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }
bool IsTrigger(AnimatorParameterType t) { return t == AnimatorParameterType::Trigger; }

// Position within the current loop: 2.25 gives 0.25. Using floor keeps the result from being
// negative for a negative input.
float Fraction(float t) { return t - std::floor(t); }

}  // namespace

void Animator::Awake() {
    // Without a name no graph is loaded here, and while graph is null Advance returns at once and
    // the setters change nothing. The object's path is part of the key, so objects with different
    // paths each get a warning.
    if (controller.empty()) {
        Warn("no-controller:" + gameObject().Path(), "Animator on '" + gameObject().Path() + "' has no controller");
        return;
    }
    SetController(controller);
}

void Animator::OnEnable() {
    world().System<AnimationSystem>().Add(*this);
    registered = true;
}

void Animator::OnDisable() {
    if (registered) world().System<AnimationSystem>().Remove(*this);
    registered = false;
    // Rebind also zeroes deltaPosition and deltaRotation, so no motion from the last step is left
    // for code that reads them while the animator is disabled.
    if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::SetController(const std::string& name) {
    controller = name;
    graph = world().System<AnimationSystem>().Graph(name);
    Rebind();
    eventClips.clear();
    if (eventReceiver) BindEventClips();
}

AnimationEvents* Animator::EventReceiver() const { return eventReceiver.Get(); }

void Animator::BindEventReceiver() {
    receiverLooked = true;
    eventReceiver = Ref<AnimationEvents>(GetComponent<AnimationEvents>());
    eventClips.clear();
    if (eventReceiver) BindEventClips();
}

// Clips are loaded only for animators that have someone to tell.
void Animator::BindEventClips() {
    if (!graph) return;
    AnimationSystem& system = world().System<AnimationSystem>();
    eventClips.resize(graph->layers.size());
    for (size_t l = 0; l < graph->layers.size(); ++l) {
        const auto& states = graph->layers[l].states;
        eventClips[l].assign(states.size(), nullptr);
        for (size_t s = 0; s < states.size(); ++s) {
            if (states[s].clip.empty()) continue;
            std::shared_ptr<const AnimationClip> clip = system.Clip(states[s].clip);
            if (clip && !clip->events.empty()) eventClips[l][s] = clip.get();  // the world's cache keeps it
        }
    }
}

void Animator::CollectEvents(int layer, int state, float from, float to) {
    if (state < 0 || static_cast<size_t>(layer) >= eventClips.size()) return;
    const auto& clips = eventClips[static_cast<size_t>(layer)];
    if (static_cast<size_t>(state) >= clips.size() || !clips[static_cast<size_t>(state)]) return;
    const AnimationClip& clip = *clips[static_cast<size_t>(state)];
    if (!(clip.length > 0) || !(to > from)) return;
    for (const ClipEvent& e : clip.events) {
        float at = e.time / clip.length;
        // A long step over several loops still raises an event once.
        bool passed = clip.loop ? std::floor(to - at) > std::floor(from - at) : from < at && at <= to;
        if (passed) firedEvents.push_back(&e.name);
    }
}

// Clearing comes first, so a null graph leaves both vectors empty and layerCount() at 0. Otherwise
// values[i] belongs to graph->parameters[i] and layers[i] to graph->layers[i], which every lookup
// by index depends on. Running blends, damping velocities and set triggers are dropped, because
// the entries are built anew.
void Animator::Rebind() {
    values.clear();
    layers.clear();
    deltaPosition = Vector3(0);
    deltaRotation = math::Identity();
    if (!graph) return;
    for (const auto& p : graph->parameters) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values.push_back(v);
    }
    for (size_t i = 0; i < graph->layers.size(); ++i) {
        LayerRuntime runtime;
        // A weight the graph gives for layer 0 is ignored here.
        runtime.weight = i == 0 ? 1.0f : graph->layers[i].defaultWeight;
        runtime.state = graph->layers[i].defaultState;
        layers.push_back(runtime);
    }
}

// The controller name in the key makes a warning count per graph and not per object: two animators
// on one graph that ask for the same wrong name log one line between them.
void Animator::Warn(const std::string& key, const std::string& text) const {
    world().System<AnimationSystem>().WarnOnce(controller + "|" + key, text);
}

// Returns an index that fits both graph->parameters and values, or -1. A null graph gives -1
// silently, without a warning for each call. The kind is part of the type key, so using one int
// parameter as a float and as a bool warns once for each.
int Animator::FindParameter(std::string_view name, bool (*accepts)(AnimatorParameterType), const char* kind) const {
    if (!graph) return -1;
    int index = graph->FindParameter(name);
    if (index < 0) {
        Warn("parameter:" + std::string(name),
             "Animator graph '" + graph->name + "' has no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (!accepts(graph->parameters[static_cast<size_t>(index)].type)) {
        Warn("type:" + std::string(name) + ":" + kind, "Animator graph '" + graph->name + "': parameter '" +
                                                           std::string(name) + "' is not a " + kind);
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    int p = FindParameter(name, IsFloat, "float");
    // NaN and infinity are dropped and the old value stays, so they cannot spread into state
    // speeds or root motion.
    if (p < 0 || !std::isfinite(value)) return;
    values[static_cast<size_t>(p)].f = value;
    // A later damped call then starts from rest and does not carry on the speed of an earlier one.
    values[static_cast<size_t>(p)].velocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (dampTime <= 0) {
        SetFloat(name, value);
        return;
    }
    int p = FindParameter(name, IsFloat, "float");
    // Written as !(deltaTime > 0) so that NaN is rejected as well; deltaTime <= 0 would let it
    // through.
    if (p < 0 || !std::isfinite(value) || !std::isfinite(dampTime) || !(deltaTime > 0)) return;
    // Exact solution of x'' = -w^2 (x - target) - 2w x' over deltaTime.
    ParameterValue& v = values[static_cast<size_t>(p)];
    // Moving from 0 at rest toward 1 with dampTime 0.2 and deltaTime 0.1 gives omega 10, gap -1, k
    // -10 and decay about 0.368. The value becomes 1 + (-1 - 1) x 0.368, about 0.264, and the
    // velocity about 3.68.
    float omega = 2.0f / dampTime;
    float gap = v.f - value;
    float decay = std::exp(-omega * deltaTime);
    // Both gap and k must be taken from the old value and velocity, before either field is
    // overwritten below.
    float k = v.velocity + omega * gap;
    v.f = value + (gap + k * deltaTime) * decay;
    v.velocity = (v.velocity - omega * k * deltaTime) * decay;
}

float Animator::GetFloat(std::string_view name) const {
    int p = FindParameter(name, IsFloat, "float");
    return p < 0 ? 0.0f : values[static_cast<size_t>(p)].f;
}

void Animator::SetInteger(std::string_view name, int value) {
    int p = FindParameter(name, IsInt, "int");
    if (p >= 0) values[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int p = FindParameter(name, IsInt, "int");
    return p < 0 ? 0 : values[static_cast<size_t>(p)].i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int p = FindParameter(name, IsFlag, "bool");
    // On a trigger parameter, true arms it just as SetTrigger does, and a transition that tests it
    // will clear it.
    if (p >= 0) values[static_cast<size_t>(p)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int p = FindParameter(name, IsFlag, "bool");
    return p >= 0 && values[static_cast<size_t>(p)].b;
}

void Animator::SetTrigger(std::string_view name) {
    int p = FindParameter(name, IsTrigger, "trigger");
    if (p >= 0) values[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int p = FindParameter(name, IsTrigger, "trigger");
    if (p >= 0) values[static_cast<size_t>(p)].b = false;
}

int Animator::layerCount() const { return static_cast<int>(layers.size()); }

// Calls that index layers with a caller's number go through this check first. With no graph there
// are no layers, so the answer is false, and no warning is logged.
bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    if (graph)
        Warn("layer:" + std::to_string(layer),
             "Animator graph '" + graph->name + "' has no layer " + std::to_string(layer));
    return false;
}

std::string Animator::GetLayerName(int layer) const {
    return ValidLayer(layer) ? graph->layers[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!graph) return -1;
    int index = graph->FindLayer(layerName);
    if (index < 0)
        Warn("layer:" + std::string(layerName),
             "Animator graph '" + graph->name + "' has no layer '" + std::string(layerName) + "'");
    return index;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 keeps the weight of 1 that Rebind gave it, and a non-finite weight changes nothing.
    if (!ValidLayer(layer) || layer == 0 || !std::isfinite(weight)) return;
    layers[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layers[static_cast<size_t>(layer)].weight : 0.0f;
}

// A silent probe: unlike LayerWithState it logs nothing for a missing state or layer, so callers
// can test a name before Play.
bool Animator::HasState(int layer, std::string_view state) const {
    return graph && graph->FindState(layer, state) >= 0;
}

// Returns the layer and writes the state's index to stateIndex; on failure both are -1. With layer
// -1 the layers are searched in order, so a name found on layers 0 and 2 resolves to 0. For a
// layer out of range ValidLayer has already warned, so that branch returns without a second
// message.
int Animator::LayerWithState(std::string_view state, int layer, int& stateIndex) const {
    stateIndex = -1;
    if (!graph) return -1;
    if (layer == -1) {
        for (int l = 0; l < layerCount(); ++l)
            if ((stateIndex = graph->FindState(l, state)) >= 0) return l;
    } else if (ValidLayer(layer)) {
        if ((stateIndex = graph->FindState(layer, state)) >= 0) return layer;
    } else {
        return -1;
    }
    Warn("state:" + std::to_string(layer) + ":" + std::string(state),
         "Animator graph '" + graph->name + "' has no state '" + std::string(state) + "'" +
             (layer == -1 ? std::string() : " on layer " + std::to_string(layer)));
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s = -1;
    int l = LayerWithState(state, layer, s);
    if (l < 0) return;
    LayerRuntime& runtime = layers[static_cast<size_t>(l)];
    // This must be worked out before next and state are overwritten. The time is kept only when
    // the state is already current and no blend is running, so playing the source state in
    // mid-blend restarts it at 0. KeepTime is not finite, so for any other state the line below
    // turns it into 0.
    bool keep = normalizedTime == KeepTime && runtime.state == s && runtime.next < 0;
    runtime.next = -1;
    runtime.state = s;
    if (!keep) runtime.time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int s = -1;
    int l = LayerWithState(state, layer, s);
    if (l < 0) return;
    const LayerRuntime& runtime = layers[static_cast<size_t>(l)];
    // The fraction becomes seconds using the state's length at speed 1: 0.25 of a 2 second state
    // blends for 0.5 seconds. Without a current state the length is 0 and the switch is immediate.
    float length = runtime.state >= 0 ? graph->layers[static_cast<size_t>(l)].states[static_cast<size_t>(runtime.state)].length : 0;
    CrossFadeInFixedTime(state, normalizedTransitionDuration * length, l, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
    int s = -1;
    int l = LayerWithState(state, layer, s);
    if (l < 0) return;
    LayerRuntime& runtime = layers[static_cast<size_t>(l)];
    if (runtime.next >= 0) {
        // A new blend starts from where the running one was heading.
        runtime.state = runtime.next;
        runtime.time = runtime.nextTime;
        runtime.next = -1;
    }
    // A non-finite duration becomes 0, which StartTransition treats as an immediate switch, as it
    // does a negative one. A negative or non-finite offset starts the destination at 0.
    float duration = std::isfinite(fixedTransitionDuration) ? fixedTransitionDuration : 0.0f;
    float offset = std::isfinite(normalizedTimeOffset) ? std::max(0.0f, normalizedTimeOffset) : 0.0f;
    StartTransition(runtime, s, duration, offset);
}

// The caller must have checked the layer. A negative state gives a default info, which is how
// GetNextAnimatorStateInfo answers when no blend is running.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!graph || state < 0) return info;
    const AnimatorLayerDef& def = graph->layers[static_cast<size_t>(layer)];
    const AnimatorStateDef& s = def.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.layerName = def.name;
    info.normalizedTime = time;
    info.length = s.length;
    info.loop = s.loop;
    info.speed = StateSpeed(layer, state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const LayerRuntime& runtime = layers[static_cast<size_t>(layer)];
    return Info(layer, runtime.state, runtime.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const LayerRuntime& runtime = layers[static_cast<size_t>(layer)];
    return Info(layer, runtime.next, runtime.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers[static_cast<size_t>(layer)].next >= 0;
}

Animator::Playback Animator::LayerPlayback(int layer) const {
    Playback p;
    if (layer < 0 || layer >= layerCount()) return p;
    const LayerRuntime& r = layers[static_cast<size_t>(layer)];
    p.state = r.state;
    p.time = r.time;
    p.next = r.next;
    p.nextTime = r.nextTime;
    p.blend = r.next >= 0 && r.duration > 0 ? math::Clamp01(r.elapsed / r.duration) : 0.0f;
    p.weight = r.weight;
    return p;
}

float Animator::FloatAt(int parameter) const {
    return parameter >= 0 && parameter < static_cast<int>(values.size()) ? values[static_cast<size_t>(parameter)].f
                                                                         : 0.0f;
}

// A speedParameter of -1 counts as a factor of 1. The result can be zero or negative, which stops
// the state's clock or runs it backwards.
float Animator::StateSpeed(int layer, int state) const {
    const AnimatorStateDef& s = graph->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    return s.speed * (s.speedParameter >= 0 ? values[static_cast<size_t>(s.speedParameter)].f : 1.0f);
}

// The step is in seconds and time is a share of the length: a step of 0.5 at state speed 2 in a 4
// second state adds 0.25. The division relies on the loader accepting only lengths above 0.
// Backward playback stops at 0 and does not wrap to the end.
void Animator::AdvanceTime(float& time, int layer, int state, float step) const {
    const AnimatorStateDef& s = graph->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    time = std::max(0.0f, time + step * StateSpeed(layer, state) / s.length);
}

// An empty list holds, which lets a transition run on its exit time alone. Ints live in i and
// floats in f, so Greater and Less pick the field by type. Equals and NotEqual compare i with the
// threshold cut to an int.
bool Animator::ConditionsHold(const AnimatorTransitionDef& transition) const {
    for (const auto& c : transition.conditions) {
        const ParameterValue& v = values[static_cast<size_t>(c.parameter)];
        bool isInt = graph->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

// For a looping state two tests are combined. With an exit time of 0.75, a time of 1.8 passes
// because its fraction is 0.8. A step from 0.7 to 1.1 jumps over the window and its fraction is
// only 0.1, but floor(now - exit) rises from -1 to 0, so the crossing still counts.
bool Animator::ExitTimeReached(const AnimatorTransitionDef& transition, const AnimatorStateDef& state,
                               float previous, float now) const {
    if (!transition.hasExitTime) return true;
    float exit = transition.exitTime;
    // Here the total time is compared, so an exit time of 2 on a looping state waits for two full
    // loops.
    if (!state.loop || exit >= 1) return now >= exit;
    // Once per loop: from the exit point to the loop's end, or crossed within this step.
    return Fraction(now) >= exit || std::floor(now - exit) > std::floor(previous - exit);
}

// Needs a layer with a current state, which Advance checks. The first transition that fires ends
// the call, so a layer starts at most one per step.
void Animator::EvaluateTransitions(int layer, float previousTime) {
    LayerRuntime& runtime = layers[static_cast<size_t>(layer)];
    const AnimatorLayerDef& def = graph->layers[static_cast<size_t>(layer)];
    const AnimatorStateDef& current = def.states[static_cast<size_t>(runtime.state)];
    auto tryFire = [&](int index, bool fromAny) {
        const AnimatorTransitionDef& t = def.transitions[static_cast<size_t>(index)];
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target again and again.
        if (fromAny && t.to == runtime.state && !t.canTransitionToSelf) return false;
        if (!ExitTimeReached(t, current, previousTime, runtime.time) || !ConditionsHold(t)) return false;
        // Triggers are cleared only once the transition is certain to fire. The values are shared
        // by all layers, so a trigger consumed on layer 0 is already unset when layer 1 is
        // evaluated in the same step.
        for (const auto& c : t.conditions)
            if (graph->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values[static_cast<size_t>(c.parameter)].b = false;
        StartTransition(runtime, t.to, t.duration, t.offset);
        return true;
    };
    for (int index : def.anyStateTransitions)
        if (tryFire(index, true)) return;
    for (int index : current.transitions)
        if (tryFire(index, false)) return;
}

// A blend leaves the source state and its time in place, since both keep running. Because next is
// set only with a duration above 0, ComputeRootMotion can divide by the duration.
void Animator::StartTransition(LayerRuntime& runtime, int to, float duration, float offset) {
    if (duration <= 0) {
        runtime.state = to;
        runtime.time = offset;
        runtime.next = -1;
        return;
    }
    runtime.next = to;
    runtime.nextTime = offset;
    runtime.elapsed = 0;
    runtime.duration = duration;
}

// Writes the speeds per second for one state of layer 0. The state's speed scales both: a
// rootSpeed of 3 at state speed 0.5 with a root-speed parameter of 2 gives a forward speed of 3.
void Animator::StateMotion(int state, float time, float& forward, float& turn) const {
    const AnimatorStateDef& s = graph->layers[0].states[static_cast<size_t>(state)];
    forward = turn = 0;
    if (!s.loop && time >= 1) return;
    float stateSpeed = StateSpeed(0, state);
    forward = s.rootSpeed * stateSpeed *
              (s.rootSpeedParameter >= 0 ? values[static_cast<size_t>(s.rootSpeedParameter)].f : 1.0f);
    turn = s.turnRate * stateSpeed *
           (s.turnRateParameter >= 0 ? values[static_cast<size_t>(s.turnRateParameter)].f : 1.0f);
}

void Animator::ComputeRootMotion(float step) {
    // Reset first, so that a base layer without a state does not repeat the motion of the previous
    // step.
    deltaPosition = Vector3(0);
    deltaRotation = math::Identity();
    if (layers.empty() || layers[0].state < 0) return;
    const LayerRuntime& base = layers[0];
    float forward = 0, turn = 0;
    StateMotion(base.state, base.time, forward, turn);
    if (base.next >= 0) {
        float nextForward = 0, nextTurn = 0;
        StateMotion(base.next, base.nextTime, nextForward, nextTurn);
        // Progress is clamped because elapsed may have passed the duration in this step. With 0.1
        // of 0.4 seconds elapsed the blend is 0.25, so forward speeds of 2 and 4 mix to 2.5.
        float blend = math::Clamp01(base.elapsed / base.duration);
        forward = math::LerpUnclamped(forward, nextForward, blend);
        turn = math::LerpUnclamped(turn, nextTurn, blend);
    }
    // The object's rotation turns the local forward motion into world space. It is read before
    // this step's deltaRotation is applied.
    deltaPosition = transform().rotation() * Vector3(0, 0, forward * step);
    deltaRotation = math::AngleAxis(turn * step, math::Up);
}

void Animator::Advance(float dt) {
    firedEvents.clear();
    if (!graph) return;
    if (!receiverLooked) BindEventReceiver();
    bool events = !eventClips.empty();
    float step = dt * (std::isfinite(speed) ? speed : 0.0f);
    for (int l = 0; l < layerCount(); ++l) {
        LayerRuntime& runtime = layers[static_cast<size_t>(l)];
        if (runtime.state < 0) continue;
        bool heard = events && runtime.weight > 0;
        if (runtime.next >= 0) {
            float previous = runtime.time, previousNext = runtime.nextTime;
            AdvanceTime(runtime.time, l, runtime.state, step);
            AdvanceTime(runtime.nextTime, l, runtime.next, step);
            runtime.elapsed += std::fabs(step);
            if (heard) {
                CollectEvents(l, runtime.state, previous, runtime.time);
                CollectEvents(l, runtime.next, previousNext, runtime.nextTime);
            }
            continue;
        }
        float previous = runtime.time;
        int before = runtime.state;
        AdvanceTime(runtime.time, l, runtime.state, step);
        if (heard) CollectEvents(l, runtime.state, previous, runtime.time);
        EvaluateTransitions(l, previous);
        if (!heard) continue;
        // A state entered now raises what lies at its start.
        constexpr float kJustBefore = 1e-6f;
        if (runtime.state != before) CollectEvents(l, runtime.state, runtime.time - kJustBefore, runtime.time);
        else if (runtime.next >= 0) CollectEvents(l, runtime.next, runtime.nextTime - kJustBefore, runtime.nextTime);
    }
    // Root motion reads the blend before it completes, so its last step still mixes.
    ComputeRootMotion(step);
    for (auto& runtime : layers)
        if (runtime.next >= 0 && runtime.elapsed >= runtime.duration) {
            runtime.state = runtime.next;
            runtime.time = runtime.nextTime;
            runtime.next = -1;
        }
}

}  // namespace engine
