#pragma once
// An animator graph: the data of one animation state machine, read from
// content/animators/<name>.json by AnimatorGraphLoader and shared, read-only,
// by every Animator naming it. Indices into the vectors below are stable for
// the graph's life; names are looked up once and then used by index.
//
// For the gameplay code a state is a clock: a length in seconds, a loop flag,
// a playback speed and the root motion it produces (a forward speed and a
// turn rate). That is what makes normalised times, exit times and root motion
// real. The clips a state names only pose the body (Skeleton) and never feed
// back into any of this.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int against the
// threshold; Equals / NotEqual an int.
enum class AnimatorConditionMode : int { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorConditionDef {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransitionDef {
    static constexpr int AnyState = -1;
    int from = AnyState;  // a state index of the layer, or AnyState
    int to = 0;
    std::vector<AnimatorConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 0;     // normalised time of the source state
    float duration = 0;     // seconds of blend; 0 switches at once
    float offset = 0;       // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

// One clip of a blend state: it plays fully at `threshold` of the blend
// parameter, mixed with its neighbours in between.
struct AnimatorBlendClip {
    std::string clip;
    float threshold = 0;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying speed, or -1
    float rootSpeed = 0;      // metres per second along the object's forward
    int rootSpeedParameter = -1;
    float turnRate = 0;       // degrees per second about the up axis, positive to the right
    int turnRateParameter = -1;
    std::vector<int> transitions;  // indices into the layer's transitions, in file order
    // What the body plays in this state (see Skeleton): one clip, or a blend
    // of clips by a float parameter; neither leaves the pose to the layers below.
    // An additive state adds its clip's motion (against the clip's first key)
    // on top of the layer's default state.
    std::string clip;
    int blendParameter = -1;
    std::vector<AnimatorBlendClip> blend;  // ascending thresholds
    bool additive = false;
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 0;  // layer 0 always runs at weight 1
    int defaultState = -1;    // -1 only for a layer without states
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    std::vector<int> anyStateTransitions;  // evaluated before the current state's own
    // Bones this layer poses, each with everything below it; empty: all.
    std::vector<std::string> mask;
};

class AnimatorGraph {
public:
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;

    // -1 when there is none.
    int FindParameter(std::string_view parameter) const;
    int FindLayer(std::string_view layer) const;
    int FindState(int layer, std::string_view state) const;
};

}  // namespace engine
