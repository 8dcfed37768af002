#include "app/runner/ScriptRunner.h"

#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ProcessFlags.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "app/runner/ScriptInput.h"

namespace app {

using Json = nlohmann::json;
using namespace engine;

namespace {

const std::set<std::string>& ActionKeys() {
    static const std::set<std::string> keys = {"press", "hold", "release", "axis", "key", "holdKey", "releaseKey", "click", "drag", "call",
                                               "set", "load", "unload", "setFlag", "timeScale", "probe"};
    return keys;
}

// The one argument a call may carry, in the event-list spelling.
std::optional<Value> ArgumentOf(const Json& step, World& world, GameObject* (*find)(World&, const std::string&),
                                std::string& problem) {
    int count = 0;
    Value value;
    for (const char* key : {"int", "float", "bool", "string", "object"}) {
        if (!step.contains(key)) continue;
        ++count;
        const Json& a = step[key];
        std::string k = key;
        if (k == "int" && a.is_number_integer()) {
            std::optional<int> v = Int32Of(a);
            if (!v) {
                problem = "the \"int\" argument: " + Int32Problem(a);
                return std::nullopt;
            }
            value = *v;
        }
        else if (k == "float" && a.is_number()) value = a.get<float>();
        else if (k == "bool" && a.is_boolean()) value = a.get<bool>();
        else if (k == "string" && a.is_string()) value = a.get<std::string>();
        else if (k == "object" && a.is_string()) {
            GameObject* o = find(world, a.get<std::string>());
            if (!o) {
                problem = "no object '" + a.get<std::string>() + "' for the argument";
                return std::nullopt;
            }
            value = Ref<GameObject>(o);
        } else {
            problem = "the \"" + k + "\" argument has the wrong kind of value";
            return std::nullopt;
        }
    }
    if (count > 1) {
        problem = "a call carries at most one argument";
        return std::nullopt;
    }
    return value;
}

// A text with a slash is compared with the full path, any other with the bare name. The first
// active match wins; an inactive one is returned only when no match is active. With an inactive
// "Door" listed before an active "Door", the second is returned. Null means no match at all.
GameObject* FindAny(World& world, const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    GameObject* inactiveMatch = nullptr;
    for (GameObject* o : world.AllObjects()) {
        if (!(isPath ? o->Path() == nameOrPath : o->name == nameOrPath)) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactiveMatch) inactiveMatch = o;
    }
    return inactiveMatch;
}

}  // namespace

ScriptRunner::ScriptRunner() = default;

bool ScriptRunner::LoadFile(const std::filesystem::path& file, std::string& problem) {
    Result<Json> script = SceneLoader::ReadJsonFile(file);
    if (!script.ok()) {
        problem = script.ErrorText();
        return false;
    }
    return LoadJson(script.value, file.string(), problem);
}

// Replaces the former script and starts again at its first step. One bad step rejects the whole
// script: `steps` is left empty, so Finished() is true and RunDue has nothing to run.
bool ScriptRunner::LoadJson(const Json& script, const std::string& scriptName, std::string& problem) {
    name = scriptName;
    steps.clear();
    next = 0;
    if (!script.is_array()) {
        problem = name + ": a script is a JSON list of steps";
        return false;
    }
    // RunDue stops at the first step that is not due, so times must not decrease. Equal times are
    // allowed: 1, 1, 2 loads, but 1, 2, 1.5 fails at step 2, counting from 0.
    double last = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        Step step;
        std::string why;
        if (!Validate(script[i], i, step, why)) {
            problem = name + ": step " + std::to_string(i) + ": " + why;
            steps.clear();
            return false;
        }
        if (step.at < last) {
            problem = name + ": step " + std::to_string(i) + ": \"at\" goes back in time (" + std::to_string(step.at) +
                      " after " + std::to_string(last) + ")";
            steps.clear();
            return false;
        }
        last = step.at;
        steps.push_back(std::move(step));
    }
    return true;
}

bool ScriptRunner::Validate(const Json& step, size_t index, Step& out, std::string& problem) const {
    if (!step.is_object()) {
        problem = "a step is an object";
        return false;
    }
    if (!step.contains("at") || !step["at"].is_number() || step["at"].get<double>() < 0) {
        problem = "needs \"at\": seconds from the start (0 or more)";
        return false;
    }
    std::string kind;
    // A probe's own parameters (its "key", its "target") are not actions.
    if (step.contains("probe")) kind = "probe";
    for (const auto& [key, value] : step.items()) {
        if (kind == "probe" || !ActionKeys().count(key)) continue;
        if (!kind.empty()) {
            problem = "has two actions, \"" + kind + "\" and \"" + key + "\"";
            return false;
        }
        kind = key;
    }
    if (kind.empty()) {
        problem = "has no action (press, hold, release, axis, key, holdKey, releaseKey, click, drag, call, set, load, unload, "
                  "setFlag, timeScale, probe)";
        return false;
    }
    auto need = [&](const char* key, const char* what) {
        if (step.contains(key) && (std::string(what) == "number" ? step[key].is_number() : step[key].is_string()))
            return true;
        problem = "\"" + kind + "\" needs \"" + key + "\" (" + what + ")";
        return false;
    };
    if (kind == "press" || kind == "hold" || kind == "release" || kind == "click" || kind == "load" ||
        kind == "unload") {
        if (!need(kind.c_str(), "string")) return false;
    }
    if (kind == "key" || kind == "holdKey" || kind == "releaseKey") {
        if (!need(kind.c_str(), "string")) return false;
        if (!ScriptInput::IsKeyName(step[kind].get<std::string>())) {
            problem = "unknown key '" + step[kind].get<std::string>() + "'";
            return false;
        }
    }
    if (kind == "axis" && (!need("axis", "string") || !need("value", "number"))) return false;
    if (kind == "drag") {
        if (!need("drag", "string")) return false;
        if (!step.contains("by") || !step["by"].is_array() || step["by"].size() != 2 || !step["by"][0].is_number() ||
            !step["by"][1].is_number()) {
            problem = "\"drag\" needs \"by\" ([x, y] screen pixels)";
            return false;
        }
    }
    if (kind == "timeScale" && !need("timeScale", "number")) return false;
    if (kind == "setFlag" && (!need("setFlag", "string") || !step.contains("value") || !step["value"].is_boolean())) {
        if (problem.empty()) problem = "\"setFlag\" needs \"value\" (true or false)";
        return false;
    }
    if (kind == "load" && step.contains("mode") &&
        !(step["mode"] == "single" || step["mode"] == "additive")) {
        problem = "\"mode\" is \"single\" or \"additive\"";
        return false;
    }
    if (kind == "call" || kind == "set") {
        if (!need(kind.c_str(), "string") || !need("target", "string") || !need("component", "string")) return false;
        const ComponentType* type = TypeRegistry::Global().Find(step["component"].get<std::string>());
        if (!type) {
            problem = "unknown component type '" + step["component"].get<std::string>() + "'";
            return false;
        }
        if (kind == "set" && !type->FindField(step["set"].get<std::string>())) {
            problem = type->name + " has no field '" + step["set"].get<std::string>() + "'";
            return false;
        }
        if (kind == "set" && !step.contains("value")) {
            problem = "\"set\" needs \"value\"";
            return false;
        }
        if (kind == "call" && !type->HasOperation(step["call"].get<std::string>())) {
            problem = type->name + " has no operation '" + step["call"].get<std::string>() + "'";
            return false;
        }
    }
    if (kind == "probe") {
        if (!need("probe", "string")) return false;
        std::string p = step["probe"].get<std::string>();
        if (p == "field") {
            if (!need("target", "string") || !need("component", "string") || !need("field", "string")) return false;
            const ComponentType* type = TypeRegistry::Global().Find(step["component"].get<std::string>());
            if (!type || !type->FindField(step["field"].get<std::string>())) {
                problem = "no registered field " + step["component"].get<std::string>() + "." +
                          step["field"].get<std::string>();
                return false;
            }
        } else if (p == "active" || p == "position") {
            if (!need("target", "string")) return false;
        } else if (p == "pref") {
            if (!need("key", "string")) return false;
        } else if (p == "flag") {
            if (!need("name", "string")) return false;
        } else if (p != "timeScale" && p != "scenes" && p != "log" && p != "time") {
            problem = "unknown probe '" + p + "' (field, active, position, pref, flag, timeScale, scenes, log, time)";
            return false;
        }
    }
    out.at = step["at"].get<double>();
    out.kind = kind;
    out.json = step;
    out.index = index;
    return true;
}

// Several steps can fall due in one call and then run in file order; the first failure ends the
// call. A step at 0.5 runs when the clock shows 0.49995, but still waits at 0.4998.
bool ScriptRunner::RunDue(World& world, std::ostream& out) {
        // Within a tenth of a millisecond counts as due: far below one frame.
    while (next < steps.size() && steps[next].at <= world.clock.unscaledTimeExact + 1e-4) {
        // `next` moves on before the step runs, so a failed step is not tried again by a later
        // call.
        const Step& step = steps[next++];
        if (!Run(step, world, out)) return false;
    }
    return true;
}

// Returns false in every case, so Run can record the error and leave in one statement. The time is
// printed with six decimals, as in "step 2 (click at 1.500000 s)".
bool ScriptRunner::Fail(const Step& step, const std::string& message) {
    error = name + ": step " + std::to_string(step.index) + " (" + step.kind + " at " + std::to_string(step.at) +
            " s): " + message;
    return false;
}

GameObject* ScriptRunner::FindObject(World& world, const std::string& nameOrPath) const {
    return FindAny(world, nameOrPath);
}

Json ScriptRunner::ProbeHeader(const Step& step, World& world) const {
    Json line = Json::object();
    // Rounded to milliseconds, so 1.23456 is printed as 1.235.
    line["t"] = std::round(world.clock.unscaledTimeExact * 1000.0) / 1000.0;
    line["frame"] = world.clock.frameCount;
    line["probe"] = step.json["probe"];
    return line;
}

bool ScriptRunner::Run(const Step& step, World& world, std::ostream& out) {
    const Json& s = step.json;
    const std::string& kind = step.kind;
    std::string problem;
    if (kind == "press" || kind == "hold" || kind == "release" || kind == "axis" || kind == "key" ||
        kind == "holdKey" || kind == "releaseKey" || kind == "click" || kind == "drag") {
        if (!ScriptInput::Apply(world, s, kind, problem)) return Fail(step, problem);
        return true;
    }
    if (kind == "timeScale") {
        world.clock.timeScale = std::max(0.0f, s["timeScale"].get<float>());
        return true;
    }
    if (kind == "setFlag") {
        if (!ProcessFlags::Set(s["setFlag"].get<std::string>(), s["value"].get<bool>()))
            return Fail(step, "no process flag named '" + s["setFlag"].get<std::string>() + "'");
        return true;
    }
    if (kind == "load") {
        bool additive = s.value("mode", std::string("single")) == "additive";
        std::string scene = s["load"].get<std::string>();
        if (!world.Scenes().LoadSceneNow(scene, additive ? LoadSceneMode::Additive : LoadSceneMode::Single))
            return Fail(step, "scene '" + scene + "' could not be loaded (see the log)");
        return true;
    }
    if (kind == "unload") {
        if (!world.Scenes().UnloadSceneNow(s["unload"].get<std::string>()))
            return Fail(step, "scene '" + s["unload"].get<std::string>() + "' is not loaded");
        return true;
    }
    if (kind == "call" || kind == "set") {
        std::string target = s["target"].get<std::string>();
        GameObject* object = FindObject(world, target);
        if (!object) return Fail(step, "no object '" + target + "'");
        const ComponentType* type = TypeRegistry::Global().Find(s["component"].get<std::string>());
        Component* component = type->findOn(*object);
        if (!component) return Fail(step, "'" + target + "' has no " + type->name);
        if (kind == "call") {
            std::optional<Value> arg = ArgumentOf(s, world, &FindAny, problem);
            if (!arg) return Fail(step, problem);
            const OperationInfo* op = type->FindOperation(s["call"].get<std::string>(), KindOf(*arg));
            if (!op)
                return Fail(step, type->name + "." + s["call"].get<std::string>() + " takes no " +
                                      std::string(KindName(KindOf(*arg))) + " argument");
            op->call(*component, *arg);
            return true;
        }
        const FieldInfo* field = type->FindField(s["set"].get<std::string>());
        LoadContext ctx(world, name);
        for (Scene* scene : world.Scenes().LoadedScenes())
            for (GameObject* root : scene->RootObjects()) ctx.roots.push_back(root);
        field->read(static_cast<void*>(component), s["value"], ctx);
        ctx.ResolveAll();
        if (ctx.Failed()) return Fail(step, ctx.Errors().front());
        return true;
    }
    // Probes.
    std::string p = s["probe"].get<std::string>();
    Json line = ProbeHeader(step, world);
    if (p == "field" || p == "active" || p == "position") {
        std::string target = s["target"].get<std::string>();
        line["target"] = target;
        GameObject* object = FindObject(world, target);
        if (!object) return Fail(step, "no object '" + target + "'");
        if (p == "active") {
            line["value"] = object->activeInHierarchy();
        } else if (p == "position") {
            Vector3 v = object->transform().position();
            line["value"] = {std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000, std::round(v.z * 1000) / 1000};
        } else {
            const ComponentType* type = TypeRegistry::Global().Find(s["component"].get<std::string>());
            Component* component = type->findOn(*object);
            if (!component) return Fail(step, "'" + target + "' has no " + type->name);
            line["component"] = type->name;
            line["field"] = s["field"];
            line["value"] = type->FindField(s["field"].get<std::string>())->write(component);
        }
    } else if (p == "pref") {
        std::string key = s["key"].get<std::string>();
        line["key"] = key;
        if (!world.prefs.HasKey(key)) line["value"] = nullptr;
        else if (s.value("kind", std::string("int")) == "float") line["value"] = world.prefs.GetFloat(key);
        else line["value"] = world.prefs.GetInt(key);
    } else if (p == "flag") {
        std::string flag = s["name"].get<std::string>();
        auto value = ProcessFlags::Get(flag);
        if (!value) return Fail(step, "no process flag named '" + flag + "'");
        line["name"] = flag;
        line["value"] = *value;
    } else if (p == "timeScale") {
        line["value"] = world.clock.timeScale;
    } else if (p == "time") {
        line["value"] = {{"time", world.clock.time}, {"unscaledTime", world.clock.unscaledTime}};
    } else if (p == "scenes") {
        Json names = Json::array();
        for (Scene* scene : world.Scenes().LoadedScenes()) names.push_back(scene->name);
        line["value"] = names;
        Scene* active = world.Scenes().GetActiveScene();
        line["active"] = active ? Json(active->name) : Json(nullptr);
    } else if (p == "log") {
        Json lines = Json::array();
        const auto& all = log.Lines();
        for (size_t i = logReadUpTo; i < all.size(); ++i) lines.push_back(all[i].text);
        logReadUpTo = all.size();
        line["value"] = lines;
    }
    out << line.dump() << "\n";
    return true;
}

}  // namespace app
