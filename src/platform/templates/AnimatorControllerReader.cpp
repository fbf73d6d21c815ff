/*
 * Turns the JSON description of an animator controller into a definition and builds the controller
 * from it. Helpers read clips, nested state machines and transitions, append them to that
 * definition and record problems in one shared error list, passing the path along so that messages
 * name their place. Reading goes on after most mistakes, so one run can report several. The
 * controller is built only if the list has not grown meanwhile.
 */
#include "platform/templates/AnimatorControllerReader.h"

namespace rf {

namespace {

// Fills `t` from one transition; ReadTransitions keeps it only when this returns true. A bad
// condition is written to `errors` directly and left out of `t`, and it is the error count in
// ReadAnimatorController that then stops the build.
bool ReadTransition(const Json& data, const std::string& path, DataErrors& errors, AnimatorTransitionDef& t) {
    FieldReader f(data, path, errors);
    f.String("to", t.destination);
    f.Bool("exit", t.toExit);
    if (t.destination.empty() && !t.toExit) f.Fail("", "a transition needs \"to\" or \"exit\": true");
    if (f.Float("exitTime", t.exitTime)) t.hasExitTime = true;
    f.Float("duration", t.duration);
    f.Float("offset", t.offset);
    f.Bool("toSelf", t.canTransitionToSelf);
    if (const Json* when = f.Get("when")) {
        if (!when->is_array()) {
            f.Fail("when", "expected a list of conditions");
        } else {
            for (size_t i = 0; i < when->size(); ++i) {
                const Json& c = (*when)[i];
                std::string cpath = f.Child("when") + "[" + std::to_string(i) + "]";
                AnimatorConditionDef cond;
                // Sizes are tested before elements are read, so no index passes the end of the
                // list. ["Attack"] and ["State", "Equals", 2] pass, while [] and ["State", 2] are
                // refused.
                if (!c.is_array() || c.empty() || c.size() > 3 || !c[0].is_string() || (c.size() >= 2 && !c[1].is_string()) ||
                    (c.size() == 3 && !c[2].is_number())) {
                    errors.Add(cpath + ": expected [parameter], [parameter, mode] or [parameter, mode, value]");
                    continue;
                }
                cond.parameter = c[0].get<std::string>();
                // A condition with a parameter alone means "If", so ["Attack"] and ["Attack",
                // "If"] read the same.
                std::string mode = c.size() >= 2 ? c[1].get<std::string>() : "If";
                static const std::pair<const char*, AnimatorConditionMode> modes[] = {
                    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
                    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
                    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
                bool found = false;
                for (const auto& [n, m] : modes)
                    if (mode == n) {
                        cond.mode = m;
                        found = true;
                    }
                if (!found) {
                    errors.Add(cpath + ": unknown condition \"" + mode + "\"");
                    continue;
                }
                if (c.size() == 3) cond.threshold = c[2].get<float>();
                t.conditions.push_back(cond);
            }
        }
    }
    return f.ok();
}

// Appends the transitions under `key` to `out` in the order of the list. A key that is not found
// leaves `out` as it was, and a transition that fails to read is dropped while the rest are still
// read.
void ReadTransitions(FieldReader& f, std::string_view key, std::vector<AnimatorTransitionDef>& out) {
    const Json* list = f.Get(key);
    if (!list) return;
    if (!list->is_array()) {
        f.Fail(key, "expected a list of transitions");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        AnimatorTransitionDef t;
        if (ReadTransition((*list)[i], f.Child(key) + "[" + std::to_string(i) + "]", f.errors(), t)) out.push_back(std::move(t));
    }
}

// Calls itself for nested machines, so `m` becomes a tree of the same shape as the data. States
// and sub-machines take their names from their keys; the name of `m` itself is set by the caller.
void ReadMachine(const Json& data, const std::string& path, DataErrors& errors, AnimatorStateMachineDef& m) {
    FieldReader f(data, path, errors);
    f.String("default", m.defaultState, true);
    if (const Json* states = f.Get("states")) {
        if (!states->is_object()) f.Fail("states", "expected states by name");
        else
            for (auto it = states->begin(); it != states->end(); ++it) {
                AnimatorStateDef s;
                s.name = it.key();
                FieldReader sf(it.value(), f.Child("states") + "." + it.key(), errors);
                sf.String("clip", s.clip);
                sf.Float("speed", s.speed);
                sf.String("speedParameter", s.speedParameter);
                ReadTransitions(sf, "transitions", s.transitions);
                m.states.push_back(std::move(s));
            }
    }
    if (const Json* machines = f.Get("machines")) {
        if (!machines->is_object()) f.Fail("machines", "expected state machines by name");
        else
            for (auto it = machines->begin(); it != machines->end(); ++it) {
                AnimatorStateMachineDef sub;
                sub.name = it.key();
                ReadMachine(it.value(), f.Child("machines") + "." + it.key(), errors, sub);
                m.stateMachines.push_back(std::move(sub));
            }
    }
    ReadTransitions(f, "entry", m.entryTransitions);
    ReadTransitions(f, "exit", m.exitTransitions);
}

// Reads keys of `width` numbers into `out`. The copy takes elements 0 to 3, so `width` must be at
// least 4; ReadClip passes 4. The first bad key ends the reading with false, and `out` may then
// still hold the keys before it, so callers use it only on true.
bool ReadKeys(const Json& list, size_t width, const std::string& path, DataErrors& errors, std::vector<std::array<float, 4>>& out) {
    if (!list.is_array()) {
        errors.Add(path + ": expected a list of keys");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        bool good = k.is_array() && k.size() == width;
        // `good` also guards the loop: a key of the wrong shape is never indexed, and the first
        // element that is not a number ends the check.
        for (size_t j = 0; good && j < width; ++j) good = k[j].is_number();
        if (!good) {
            errors.Add(path + "[" + std::to_string(i) + "]: expected [time, x, y, z]");
            return false;
        }
        out.push_back({k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
    }
    return true;
}

void ReadClip(const Json& data, const std::string& name, const std::string& path, DataErrors& errors, AnimationClipDef& clip) {
    clip.name = name;
    FieldReader f(data, path, errors);
    f.Float("length", clip.length, true);
    f.Bool("loop", clip.loop);
    if (const Json* bones = f.Get("bones")) {
        if (!bones->is_object()) f.Fail("bones", "expected bone curves by bone path");
        else
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                AnimationBoneCurveDef curve;
                curve.bone = it.key();
                FieldReader bf(it.value(), f.Child("bones") + "." + it.key(), errors);
                std::vector<std::array<float, 4>> keys;
                if (const Json* p = bf.Get("position"); p && ReadKeys(*p, 4, bf.Child("position"), errors, keys))
                    for (auto& k : keys) curve.positionKeys.push_back({k[0], {k[1], k[2], k[3]}});
                // Both curves share this buffer, and ReadKeys only appends; without the clearing,
                // position keys would be read as rotations too.
                keys.clear();
                // Angles are turned into quaternions here: [0.4, -80, 0, 0] becomes time 0.4 with
                // Euler(-80, 0, 0).
                if (const Json* r = bf.Get("rotation"); r && ReadKeys(*r, 4, bf.Child("rotation"), errors, keys))
                    for (auto& k : keys) curve.rotationKeys.push_back({k[0], Quaternion::Euler(k[1], k[2], k[3])});
                clip.bones.push_back(std::move(curve));
            }
    }
    if (const Json* events = f.Get("events")) {
        if (!events->is_array()) f.Fail("events", "expected a list of [time, name] or [time, name, int]");
        else
            for (size_t i = 0; i < events->size(); ++i) {
                const Json& e = (*events)[i];
                // The third element is looked at only when the size is 3, and it must be a whole
                // number.
                bool good = e.is_array() && (e.size() == 2 || e.size() == 3) && e[0].is_number() && e[1].is_string() &&
                            (e.size() == 2 || e[2].is_number_integer());
                if (!good) {
                    errors.Add(f.Child("events") + "[" + std::to_string(i) + "]: expected [time, name] or [time, name, int]");
                    continue;
                }
                // [0.5, "PlayAudio", 2] carries 2; [0.4, "Attack_Melee1"] has no third element and
                // carries 0.
                clip.events.push_back({e[0].get<float>(), e[1].get<std::string>(), e.size() == 3 ? e[2].get<int>() : 0});
            }
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> ReadAnimatorController(const Json& data, const std::string& path, DataErrors& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by growth and
    // not by emptiness: 3 lines before and 3 after is a success.
    size_t before = errors.lines.size();
    AnimatorControllerDef def;
    {
        // The reader lives in an inner block and is gone before the errors are counted, so
        // anything it might report at its end would count too.
        FieldReader f(data, path, errors);
        f.String("name", def.name);
        if (const Json* params = f.Get("parameters")) {
            if (!params->is_object()) f.Fail("parameters", "expected parameters by name");
            else
                for (auto it = params->begin(); it != params->end(); ++it) {
                    AnimatorParameterDef p;
                    p.name = it.key();
                    std::string ppath = f.Child("parameters") + "." + it.key();
                    std::string type;
                    const Json* dflt = nullptr;
                    // Two forms are accepted: "Trigger" alone, or an object with "type" and
                    // perhaps "default". The first leaves `dflt` null, so the parameter keeps the
                    // defaults of its definition.
                    if (it.value().is_string()) {
                        type = it.value().get<std::string>();
                    } else if (it.value().is_object() && it.value().contains("type") && it.value()["type"].is_string()) {
                        type = it.value()["type"].get<std::string>();
                        if (it.value().contains("default")) dflt = &it.value()["default"];
                        // This object is read without a FieldReader, so fields other than the two
                        // known ones are looked for by hand.
                        for (auto k = it.value().begin(); k != it.value().end(); ++k)
                            if (k.key() != "type" && k.key() != "default") errors.Add(ppath + "." + k.key() + ": unknown field");
                    } else {
                        errors.Add(ppath + ": expected a type name or {\"type\": ..., \"default\": ...}");
                        continue;
                    }
                    if (type == "Float") p.type = AnimatorParameterType::Float;
                    else if (type == "Int") p.type = AnimatorParameterType::Int;
                    else if (type == "Bool") p.type = AnimatorParameterType::Bool;
                    else if (type == "Trigger") p.type = AnimatorParameterType::Trigger;
                    else {
                        errors.Add(ppath + ": unknown parameter type \"" + type + "\"");
                        continue;
                    }
                    if (dflt) {
                        // The default must fit the type: an Int takes 2 but not 2.5, a Float takes
                        // both, and a Trigger takes none, so giving it one is an error.
                        if (p.type == AnimatorParameterType::Bool && dflt->is_boolean()) p.defaultBool = dflt->get<bool>();
                        else if (p.type == AnimatorParameterType::Int && dflt->is_number_integer()) p.defaultInt = dflt->get<int>();
                        else if (p.type == AnimatorParameterType::Float && dflt->is_number()) p.defaultFloat = dflt->get<float>();
                        else errors.Add(ppath + ".default: does not fit the parameter type");
                    }
                    def.parameters.push_back(std::move(p));
                }
        }
        if (const Json* clips = f.Get("clips")) {
            if (!clips->is_object()) f.Fail("clips", "expected clips by name");
            else
                for (auto it = clips->begin(); it != clips->end(); ++it) {
                    AnimationClipDef clip;
                    ReadClip(it.value(), it.key(), f.Child("clips") + "." + it.key(), errors, clip);
                    def.clips.push_back(std::move(clip));
                }
        }
        if (const Json* layer = f.Get("layer", true)) {
            // Nested machines are named by their keys; the top one has no key, so its name is
            // fixed here.
            def.baseLayer.name = "Base Layer";
            ReadMachine(*layer, f.Child("layer"), errors, def.baseLayer);
        }
        ReadTransitions(f, "anyState", def.anyStateTransitions);
    }
    // Stops before Build, so it is handed only definitions that were read without an error.
    if (errors.lines.size() != before) return nullptr;
    std::vector<std::string> buildErrors;
    auto controller = AnimatorController::Build(def, &buildErrors);
    // Build gives its messages without the caller's path, so it is put in front here. The
    // controller is returned just as Build gave it.
    for (auto& e : buildErrors) errors.Add(path + "." + e);
    return controller;
}

}  // namespace rf
