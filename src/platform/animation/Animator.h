#pragma once
// The animation state machine of one object: runs the graph named by
// `controller` (content/animators/<controller>.json, loaded once per world by
// AnimationSystem) with its own parameter values, layer weights and current
// states, and produces this frame's root motion.
//
// Semantics the gameplay code relies on:
// - Parameters, states and layers are looked up by name. An unknown name, or
//   a parameter of another type, logs one warning per graph and name and the
//   call does nothing (getters return 0 / false).
// - Animators advance at frame step 6 by the frame's game time times `speed`
//   (AnimationSystem). A state's normalised time grows by
//   step x state speed / length and keeps growing past 1; a non-looping state
//   past 1 holds its last pose and produces no root motion.
// - Transitions are tried once per frame and layer, after the time advanced
//   and only while the layer is not already blending: any-state transitions
//   first, then the current state's, in file order; the first whose conditions
//   all hold (and whose exit time is reached) fires and consumes the triggers
//   it tested. Triggers stay set until a transition consumes them or
//   ResetTrigger clears them. An exit time below 1 on a looping state is
//   reached in every loop, from that point to the loop's end.
// - A transition with a duration blends: GetCurrentAnimatorStateInfo keeps
//   describing the source state (its time runs on) until the blend ends,
//   GetNextAnimatorStateInfo describes the destination, IsInTransition is true.
// - Play switches at once, cancelling any blend. CrossFade and
//   CrossFadeInFixedTime blend (a zero duration switches at once).
// - Root motion comes from layer 0 only: deltaPosition is the current state's
//   root speed (times its root-speed parameter and its speed) along the
//   object's forward over the step; deltaRotation the turn rate (times its
//   parameter) about the up axis. Mid-blend the two states mix by progress.
//   Who applies it: see AnimationSystem.
// - Layer 0 always weighs 1; other weights are clamped to [0, 1]. A layer's
//   weight does not stop its state machine.
// - Disabling the animator resets parameters, weights and states to the
//   graph's defaults unless keepAnimatorStateOnDisable.
// - Clip events (AnimationEvents.h) are found only when an AnimationEvents
//   component sits on the same object: an event fires when the state playing
//   its clip passes its time during Advance, in the source and the
//   destination of a blend alike; a state entered this step raises the
//   events at its start time.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class AnimationClip;
class AnimationEvents;

class Animator : public Component {
public:
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    std::string controller;        // graph name
    float speed = 1;               // playback speed of every layer
    bool applyRootMotion = true;
    bool keepAnimatorStateOnDisable = false;
    Vector3 deltaPosition{0, 0, 0};             // this frame's root motion, world space
    Quaternion deltaRotation{1, 0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Switches to another graph; its defaults apply at once.
    void SetController(const std::string& name);
    const AnimatorGraph* Graph() const { return graph.get(); }
    // Back to the graph's default parameters, weights and states.
    void Rebind();

    void SetFloat(std::string_view name, float value);
    // Moves the float toward `value` like a critically damped spring that
    // covers ~60 % of the gap in dampTime seconds (and >99 % in 4 dampTime),
    // integrated exactly over `deltaTime`, so the rate does not depend on the
    // frame rate. dampTime <= 0 sets the value at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Bool setters and getters also take trigger parameters.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    // -1 (and a warning) when the graph has no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // layer -1 means the first layer that has the state. KeepTime starts a
    // different state at 0 and leaves the current one where it is.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    // Blends over a fraction of the current state's length.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    // Blends over seconds.
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float normalizedTimeOffset = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running blend (empty name when none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view state) const;

    // A layer's running states by index, for posing the body (Skeleton): the
    // current state and time, the blend's destination (-1 when none) and its
    // progress in [0, 1], and the layer's weight. Empty for a bad layer.
    struct Playback {
        int state = -1;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float blend = 0;
        float weight = 0;
    };
    Playback LayerPlayback(int layer) const;
    // A float parameter's value by index (0 when out of range).
    float FloatAt(int parameter) const;

    // One animation step of `dt` game seconds; called by AnimationSystem.
    void Advance(float dt);

    // Looks again for the AnimationEvents beside this animator (it calls this
    // when it wakes after the animator).
    void BindEventReceiver();
    AnimationEvents* EventReceiver() const;
    // The clip events the last Advance passed, in order; names live as long
    // as the world's clip cache. Cleared by the next Advance.
    const std::vector<const std::string*>& FiredEvents() const { return firedEvents; }

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // damping state of a float
    };
    struct LayerRuntime {
        float weight = 0;
        int state = -1;
        float time = 0;  // normalised
        int next = -1;   // destination of a blend, or -1
        float nextTime = 0;
        float elapsed = 0;
        float duration = 0;
    };

    void Warn(const std::string& key, const std::string& text) const;
    int FindParameter(std::string_view name, bool (*accepts)(AnimatorParameterType), const char* kind) const;
    bool ValidLayer(int layer) const;
    // Resolves Play's layer argument; -1 when the state is not found.
    int LayerWithState(std::string_view state, int layer, int& stateIndex) const;
    float StateSpeed(int layer, int state) const;
    void AdvanceTime(float& time, int layer, int state, float step) const;
    bool ConditionsHold(const AnimatorTransitionDef& transition) const;
    bool ExitTimeReached(const AnimatorTransitionDef& transition, const AnimatorStateDef& state, float previous,
                         float now) const;
    void EvaluateTransitions(int layer, float previousTime);
    void StartTransition(LayerRuntime& runtime, int to, float duration, float offset);
    void StateMotion(int state, float time, float& forward, float& turn) const;
    void ComputeRootMotion(float step);
    AnimatorStateInfo Info(int layer, int state, float time) const;
    // Queues the events of the clip `state` plays on `layer` that lie in
    // (from, to] of normalised time.
    void CollectEvents(int layer, int state, float from, float to);
    void BindEventClips();

    std::shared_ptr<const AnimatorGraph> graph;
    std::vector<ParameterValue> values;
    std::vector<LayerRuntime> layers;
    bool registered = false;
    Ref<AnimationEvents> eventReceiver;
    bool receiverLooked = false;
    // Per layer and state, the clip whose events it raises (null: none).
    std::vector<std::vector<const AnimationClip*>> eventClips;
    std::vector<const std::string*> firedEvents;
};

}  // namespace engine
