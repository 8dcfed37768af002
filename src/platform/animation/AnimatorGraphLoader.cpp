#include "platform/animation/AnimatorGraphLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Scope = LoadContext::Scope;

// Makes a misspelt optional key an error, where it would otherwise silently leave the default in
// place. A new key has to be added to the list at the call as well as being read.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, LoadContext& ctx) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        Scope scope(ctx, it.key());
        ctx.Error("unknown key");
    }
}

// Returns true only when out was written. A missing optional key gives false without an error, but
// a key that is present with an empty or non-string value is an error even when optional. So false
// alone does not tell the caller that something went wrong.
bool ReadString(const Json& object, const char* key, std::string& out, LoadContext& ctx, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) ctx.Error(std::string("\"") + key + "\" is required");
        return false;
    }
    // Opened only once the key is found, so a missing key is reported against the object that
    // lacks it.
    Scope scope(ctx, key);
    if (!it->is_string() || it->get<std::string>().empty()) {
        ctx.Error("expected a non-empty string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Reads an optional number no lower than `min` (above it when `exclusive`).
bool ReadNumber(const Json& object, const char* key, float& out, LoadContext& ctx, float min, bool exclusive,
                bool required = false) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) ctx.Error(std::string("\"") + key + "\" is required");
        return false;
    }
    Scope scope(ctx, key);
    if (!it->is_number()) {
        ctx.Error("expected a number");
        return false;
    }
    float value = it->get<float>();
    // With a min of 0, exclusive rejects 0 itself, as for a state's length, while a transition's
    // duration may be 0. A rejected value leaves out at its default.
    if (!std::isfinite(value) || (exclusive ? value <= min : value < min)) {
        ctx.Error(std::string("must be a number ") + (exclusive ? "above " : "of at least ") + std::to_string(min));
        return false;
    }
    out = value;
    return true;
}

// Only the JSON values true and false are accepted; 1 or a quoted "true" is an error. In each
// failing case out keeps its default.
bool ReadBool(const Json& object, const char* key, bool& out, LoadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    Scope scope(ctx, key);
    if (!it->is_boolean()) {
        ctx.Error("expected true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

// A float parameter named by `key`, or -1.
int ReadFloatParameter(const Json& object, const char* key, const AnimatorGraph& graph, LoadContext& ctx) {
    // The -1 covers both an absent key, which is allowed, and a bad reference, which also records
    // an error. The type must be Float because Animator multiplies by the f field of the value,
    // which SetInteger and SetBool do not write.
    std::string name;
    if (!ReadString(object, key, name, ctx, false)) return -1;
    Scope scope(ctx, key);
    int index = graph.FindParameter(name);
    if (index < 0) {
        ctx.Error("no parameter named '" + name + "'");
        return -1;
    }
    if (graph.parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float) {
        ctx.Error("parameter '" + name + "' must be a Float");
        return -1;
    }
    return index;
}

// Appends the parameter only when its name and type are good. Its position in the vector is the
// index that states, conditions and each Animator's values use from then on.
void ReadParameter(const Json& json, AnimatorGraph& graph, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a parameter is an object");
        return;
    }
    CheckKeys(json, {"name", "type", "default"}, ctx);
    AnimatorParameterDef def;
    if (!ReadString(json, "name", def.name, ctx, true)) return;
    // FindParameter returns the first match, so a second parameter of the same name could not be
    // reached by name.
    if (graph.FindParameter(def.name) >= 0) {
        ctx.Error("the parameter '" + def.name + "' is declared twice");
        return;
    }
    std::string type;
    if (!ReadString(json, "type", type, ctx, true)) return;
    if (type == "Float") def.type = AnimatorParameterType::Float;
    else if (type == "Int") def.type = AnimatorParameterType::Int;
    else if (type == "Bool") def.type = AnimatorParameterType::Bool;
    else if (type == "Trigger") def.type = AnimatorParameterType::Trigger;
    else {
        Scope scope(ctx, "type");
        ctx.Error("'" + type + "' is not Float, Int, Bool or Trigger");
        return;
    }
    if (auto it = json.find("default"); it != json.end()) {
        Scope scope(ctx, "default");
        // The default must suit the declared type: 1.5 fails for an Int, while 1 is accepted for a
        // Float. After a bad default the parameter is still added, so later references to it do
        // not raise errors of their own.
        switch (def.type) {
            case AnimatorParameterType::Float:
                if (it->is_number() && std::isfinite(it->get<float>())) def.defaultFloat = it->get<float>();
                else ctx.Error("expected a number");
                break;
            case AnimatorParameterType::Int:
                if (it->is_number_integer()) def.defaultInt = it->get<int>();
                else ctx.Error("expected an integer");
                break;
            // A trigger may default to true; it is then armed after each Rebind until a transition
            // consumes it or it is reset.
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (it->is_boolean()) def.defaultBool = it->get<bool>();
                else ctx.Error("expected true or false");
                break;
        }
    }
    graph.parameters.push_back(std::move(def));
}

void ReadState(const Json& json, AnimatorGraph& graph, AnimatorLayerDef& layer, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a state is an object");
        return;
    }
    CheckKeys(json, {"name", "length", "loop", "speed", "speedParameter", "rootSpeed", "rootSpeedParameter",
                     "turnRate", "turnRateParameter", "clip", "blend", "additive"},
              ctx);
    AnimatorStateDef state;
    if (!ReadString(json, "name", state.name, ctx, true)) return;
    for (const auto& other : layer.states)
        if (other.name == state.name) {
            ctx.Error("the state '" + state.name + "' is declared twice in this layer");
            return;
        }
    ReadNumber(json, "length", state.length, ctx, 0, true, true);
    ReadBool(json, "loop", state.loop, ctx);
    if (auto it = json.find("speed"); it != json.end()) {
        Scope scope(ctx, "speed");
        if (it->is_number() && std::isfinite(it->get<float>())) state.speed = it->get<float>();
        else ctx.Error("expected a number");
    }
    state.speedParameter = ReadFloatParameter(json, "speedParameter", graph, ctx);
    if (auto it = json.find("rootSpeed"); it != json.end()) {
        Scope scope(ctx, "rootSpeed");
        if (it->is_number() && std::isfinite(it->get<float>())) state.rootSpeed = it->get<float>();
        else ctx.Error("expected a number");
    }
    state.rootSpeedParameter = ReadFloatParameter(json, "rootSpeedParameter", graph, ctx);
    if (auto it = json.find("turnRate"); it != json.end()) {
        Scope scope(ctx, "turnRate");
        if (it->is_number() && std::isfinite(it->get<float>())) state.turnRate = it->get<float>();
        else ctx.Error("expected a number");
    }
    state.turnRateParameter = ReadFloatParameter(json, "turnRateParameter", graph, ctx);
    ReadString(json, "clip", state.clip, ctx, false);
    ReadBool(json, "additive", state.additive, ctx);
    if (auto it = json.find("blend"); it != json.end()) {
        Scope scope(ctx, "blend");
        if (!state.clip.empty()) ctx.Error("a state plays a clip or a blend, not both");
        else if (!it->is_object()) ctx.Error("a blend is {\"parameter\": name, \"clips\": [{\"clip\", \"threshold\"}...]}");
        else {
            CheckKeys(*it, {"parameter", "clips"}, ctx);
            state.blendParameter = ReadFloatParameter(*it, "parameter", graph, ctx);
            if (state.blendParameter < 0 && !it->contains("parameter")) ctx.Error("\"parameter\" is required");
            auto clips = it->find("clips");
            Scope clipsScope(ctx, "clips");
            if (clips == it->end() || !clips->is_array() || clips->size() < 2) {
                ctx.Error("at least two clips are required");
            } else {
                for (size_t i = 0; i < clips->size(); ++i) {
                    Scope item(ctx, "[" + std::to_string(i) + "]");
                    const Json& entry = (*clips)[i];
                    if (!entry.is_object()) {
                        ctx.Error("a blend clip is {\"clip\": name, \"threshold\": number}");
                        continue;
                    }
                    CheckKeys(entry, {"clip", "threshold"}, ctx);
                    AnimatorBlendClip blendClip;
                    float threshold = 0;
                    bool named = ReadString(entry, "clip", blendClip.clip, ctx, true);
                    auto t = entry.find("threshold");
                    if (t == entry.end() || !t->is_number() || !std::isfinite(t->get<float>())) {
                        Scope ts(ctx, "threshold");
                        ctx.Error("a number is required");
                        continue;
                    }
                    threshold = t->get<float>();
                    if (!state.blend.empty() && threshold <= state.blend.back().threshold) {
                        Scope ts(ctx, "threshold");
                        ctx.Error("thresholds must increase");
                        continue;
                    }
                    blendClip.threshold = threshold;
                    if (named) state.blend.push_back(std::move(blendClip));
                }
            }
        }
    }
    layer.states.push_back(std::move(state));
}

// Adds the condition only when its mode suits the parameter's type. ConditionsHold depends on
// that: it reads b for If and IfNot and i for Equals and NotEqual without looking at the type.
void ReadCondition(const Json& json, const AnimatorGraph& graph, AnimatorTransitionDef& transition,
                   LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a condition is an object");
        return;
    }
    CheckKeys(json, {"parameter", "mode", "threshold"}, ctx);
    AnimatorConditionDef condition;
    std::string parameter, mode;
    if (!ReadString(json, "parameter", parameter, ctx, true) || !ReadString(json, "mode", mode, ctx, true)) return;
    condition.parameter = graph.FindParameter(parameter);
    if (condition.parameter < 0) {
        Scope scope(ctx, "parameter");
        ctx.Error("no parameter named '" + parameter + "'");
        return;
    }
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    bool known = false;
    for (const auto& [text, value] : modes)
        if (mode == text) {
            condition.mode = value;
            known = true;
        }
    Scope modeScope(ctx, "mode");
    if (!known) {
        ctx.Error("'" + mode + "' is not If, IfNot, Greater, Less, Equals or NotEqual");
        return;
    }
    AnimatorParameterType type = graph.parameters[static_cast<size_t>(condition.parameter)].type;
    // Triggers share the b field with bools, so the same two modes serve both.
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool fits = false;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: fits = flag; break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: fits = !flag; break;
        // Floats are refused here because exact equality is tested on the int field alone.
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
    }
    if (!fits) {
        ctx.Error(mode + " cannot test the " +
                  (flag ? std::string("bool or trigger") : type == AnimatorParameterType::Int ? "int" : "float") +
                  " parameter '" + parameter + "'");
        return;
    }
    // A bool or trigger needs no threshold, and one that is given is ignored.
    if (!flag) {
        auto it = json.find("threshold");
        Scope scope(ctx, "threshold");
        if (it == json.end() || !it->is_number() || !std::isfinite(it->get<float>())) {
            ctx.Error("a number is required for " + mode);
            return;
        }
        // Greater and Less may use a fraction even on an int: Greater with 2.5 holds from 3
        // upwards. For Equals and NotEqual, ConditionsHold cuts the threshold to an int, so 2.5
        // would quietly test for 2.
        if (type == AnimatorParameterType::Int && (condition.mode == AnimatorConditionMode::Equals ||
                                                   condition.mode == AnimatorConditionMode::NotEqual) &&
            !it->is_number_integer()) {
            ctx.Error("an integer is required to compare an int parameter");
            return;
        }
        condition.threshold = it->get<float>();
    }
    transition.conditions.push_back(condition);
}

// Both ends are looked up in the layer at layerIndex, so a transition cannot cross layers, and all
// of that layer's states must have been read before.
void ReadTransition(const Json& json, const AnimatorGraph& graph, int layerIndex, AnimatorLayerDef& layer,
                    LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a transition is an object");
        return;
    }
    CheckKeys(json, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, ctx);
    AnimatorTransitionDef transition;
    std::string from, to;
    if (!ReadString(json, "from", from, ctx, true) || !ReadString(json, "to", to, ctx, true)) return;
    // For "Any State" the field from keeps its default, AnyState, which later decides the list the
    // transition goes into.
    if (from != "Any State") {
        transition.from = graph.FindState(layerIndex, from);
        if (transition.from < 0) {
            Scope scope(ctx, "from");
            ctx.Error("no state named '" + from + "' in this layer (or \"Any State\")");
            return;
        }
    }
    transition.to = graph.FindState(layerIndex, to);
    if (transition.to < 0) {
        Scope scope(ctx, "to");
        ctx.Error("no state named '" + to + "' in this layer");
        return;
    }
    // The flag records that a valid key was present, so an exitTime of 0 differs from leaving the
    // key out: it counts as an exit time and allows a transition without conditions.
    transition.hasExitTime = ReadNumber(json, "exitTime", transition.exitTime, ctx, 0, false);
    ReadNumber(json, "duration", transition.duration, ctx, 0, false);
    ReadNumber(json, "offset", transition.offset, ctx, 0, false);
    ReadBool(json, "canTransitionToSelf", transition.canTransitionToSelf, ctx);
    if (auto it = json.find("conditions"); it != json.end()) {
        Scope scope(ctx, "conditions");
        if (!it->is_array()) {
            ctx.Error("expected an array");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            Scope item(ctx, "[" + std::to_string(i) + "]");
            ReadCondition((*it)[i], graph, transition, ctx);
        }
    }
    // This looks at the JSON and not at transition.conditions, so a list whose items were all
    // rejected reports just their errors and not this one too. Without the rule, a transition with
    // neither would fire as soon as it was tried.
    bool conditionsGiven = json.contains("conditions") && json["conditions"].is_array() && !json["conditions"].empty();
    if (!conditionsGiven && !transition.hasExitTime) {
        ctx.Error("a transition needs at least one condition or an exit time");
        return;
    }
    // Taken before the push_back, so it is the slot the transition is about to fill: the third one
    // in a layer gets 2. Indices are appended in file order, and EvaluateTransitions tries them in
    // that order, so the order in the file sets the priority.
    int index = static_cast<int>(layer.transitions.size());
    if (transition.from == AnimatorTransitionDef::AnyState) layer.anyStateTransitions.push_back(index);
    else layer.states[static_cast<size_t>(transition.from)].transitions.push_back(index);
    layer.transitions.push_back(std::move(transition));
}

void ReadLayer(const Json& json, AnimatorGraph& graph, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a layer is an object");
        return;
    }
    CheckKeys(json, {"name", "weight", "defaultState", "states", "transitions", "mask"}, ctx);
    AnimatorLayerDef layer;
    if (!ReadString(json, "name", layer.name, ctx, true)) return;
    if (graph.FindLayer(layer.name) >= 0) {
        ctx.Error("the layer '" + layer.name + "' is declared twice");
        return;
    }
    layer.defaultWeight = graph.layers.empty() ? 1.0f : 0.0f;
    if (ReadNumber(json, "weight", layer.defaultWeight, ctx, 0, false) && layer.defaultWeight > 1) {
        Scope scope(ctx, "weight");
        ctx.Error("must be from 0 to 1");
    }
    if (auto it = json.find("mask"); it != json.end()) {
        Scope scope(ctx, "mask");
        if (!it->is_array()) ctx.Error("expected an array of bone names");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                Scope item(ctx, "[" + std::to_string(i) + "]");
                if ((*it)[i].is_string() && !(*it)[i].get<std::string>().empty())
                    layer.mask.push_back((*it)[i].get<std::string>());
                else ctx.Error("expected a bone name");
            }
    }
    int layerIndex = static_cast<int>(graph.layers.size());
    // The layer joins the graph before its transitions so FindState can see its states.
    graph.layers.push_back(std::move(layer));
    AnimatorLayerDef& placed = graph.layers.back();
    if (auto it = json.find("states"); it != json.end()) {
        Scope scope(ctx, "states");
        if (!it->is_array()) ctx.Error("expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                Scope item(ctx, "[" + std::to_string(i) + "]");
                ReadState((*it)[i], graph, placed, ctx);
            }
    }
    std::string defaultState;
    if (ReadString(json, "defaultState", defaultState, ctx, false)) {
        placed.defaultState = graph.FindState(layerIndex, defaultState);
        if (placed.defaultState < 0) {
            Scope scope(ctx, "defaultState");
            ctx.Error("no state named '" + defaultState + "' in this layer");
        }
    } else if (!placed.states.empty()) {
        placed.defaultState = 0;
    }
    if (auto it = json.find("transitions"); it != json.end()) {
        Scope scope(ctx, "transitions");
        if (!it->is_array()) ctx.Error("expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                Scope item(ctx, "[" + std::to_string(i) + "]");
                ReadTransition((*it)[i], graph, layerIndex, placed, ctx);
            }
    }
}

}  // namespace

// The name is joined into a path below "animators/", so both kinds of slash and any ".." are
// refused: "hero" passes, while "a/b" and "../hero" do not. A name such as "a..b" is refused as
// well.
bool AnimatorGraphLoader::IsGraphName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos &&
           name.find_first_of("/\\") == std::string_view::npos;
}

AnimatorGraphLoadResult AnimatorGraphLoader::Load(World& world, const std::string& name) {
    AnimatorGraphLoadResult result;
    std::string file = "animators/" + name + ".json";
    if (!IsGraphName(name)) {
        result.errors.push_back("'" + name + "' is not an animator graph name (a file name without folders)");
        return result;
    }
    Result<Json> read = SceneLoader::ReadJsonFile(world.ContentDir() / file);
    if (!read.ok()) {
        result.errors = std::move(read.errors);
        return result;
    }
    return Parse(world, read.value, name, file);
}

// Fills a graph that can still be changed; it becomes read-only for users once it is stored in the
// result. A document that isn't an object gets a single error and none of its contents are read.
AnimatorGraphLoadResult AnimatorGraphLoader::Parse(World& world, const Json& document, const std::string& name,
                                                   const std::string& file) {
    LoadContext ctx(world, file);
    auto graph = std::make_shared<AnimatorGraph>();
    graph->name = name;
    if (!document.is_object()) {
        ctx.Error("an animator graph is an object with \"parameters\" and \"layers\"");
    } else {
        CheckKeys(document, {"parameters", "layers"}, ctx);
        // The parameters may be left out, for a graph whose transitions use exit times alone. They
        // come before the layers wherever they stand in the file.
        if (auto it = document.find("parameters"); it != document.end()) {
            Scope scope(ctx, "parameters");
            if (!it->is_array()) ctx.Error("expected an array");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    Scope item(ctx, "[" + std::to_string(i) + "]");
                    ReadParameter((*it)[i], *graph, ctx);
                }
        }
        auto layers = document.find("layers");
        // Layers are not optional: a missing key, a wrong type and an empty array all give the
        // same error.
        if (layers == document.end() || !layers->is_array() || layers->empty()) {
            Scope scope(ctx, "layers");
            ctx.Error("at least one layer is required");
        } else {
            Scope scope(ctx, "layers");
            for (size_t i = 0; i < layers->size(); ++i) {
                Scope item(ctx, "[" + std::to_string(i) + "]");
                ReadLayer((*layers)[i], *graph, ctx);
            }
        }
    }
    AnimatorGraphLoadResult result;
    result.errors = ctx.Errors();
    // When there were errors the partly filled graph is dropped here, so an Animator does not get
    // one with unresolved indices.
    if (result.ok()) result.graph = std::move(graph);
    return result;
}

}  // namespace engine
