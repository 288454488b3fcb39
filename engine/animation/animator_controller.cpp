/*
 * Builds, looks up and checks the data that describes an animator's states, parameters, clips and
 * transitions. Content arrives through the Add builders or through FromValue, which parses a value
 * tree in dependency order: parameters, clips, states, then transitions. Names are turned into
 * indices while parsing, so each section can refer only to what has already been read. FromValue
 * ends in Validate, which tests index ranges, ids and transitions; the builders do not validate by
 * themselves. Edits raise a revision number through Touch.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_hash.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Matches exact, lower-case names. On failure it returns false and leaves out unset, so callers
// must not read it then.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "float")
        out = AnimatorParameterType::Float;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

// Each mode has a symbol or short form and a word form, and matching is case-sensitive. On failure
// out keeps its old value.
bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "true" || s == "if")
        out = AnimatorConditionMode::If;
    else if (s == "false" || s == "ifNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == ">" || s == "greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "<" || s == "less")
        out = AnimatorConditionMode::Less;
    else if (s == "==" || s == "equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "!=" || s == "notEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Returns the first match or -1. While a controller is being parsed, two states may share a name;
// the first one is found here, and Validate refuses the pair at the end.
int StateByName(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int ParamByName(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.parameters.size(); ++i)
        if (c.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Needs all states and parameters to be in c already, since it resolves their names to indices. On
// failure t may be half filled and error holds a message without the state's name, which the
// caller puts in front.
bool ParseTransition(const Value& v, const AnimatorController& c, AnimatorTransition& t, std::string& error) {
    if (!v.IsObject()) {
        error = "a transition must be an object";
        return false;
    }
    t.destination = StateByName(c, v["to"].AsString());
    if (t.destination < 0) {
        error = "transition to unknown state '" + v["to"].AsString() + "'";
        return false;
    }
    t.hasExitTime = v["hasExitTime"].AsBool(false);
    if (const Value* e = v.Find("exitTime")) {
        // A NaN would pass the comparison with 0, but Validate's isfinite test refuses it later.
        if (!e->GetFloat(t.exitTime) || t.exitTime < 0) {
            error = "exitTime must be a normalized time of 0 or more";
            return false;
        }
        // Giving only an exit time turns it on: {"exitTime": 0.9} waits for 0.9. An explicit
        // hasExitTime wins, so with false the time is stored but not in force.
        if (!v.Has("hasExitTime")) t.hasExitTime = true;
    }
    // Out-of-range offsets are pulled in, not refused: 1.5 becomes 1 and -0.2 becomes 0.
    t.offset = std::clamp(v["offset"].AsFloat(0), 0.f, 1.f);
    t.canTransitionToSelf = v["canTransitionToSelf"].AsBool(false);
    const Value& conds = v["conditions"];
    // A missing list is accepted here. Whether the transition may do without conditions depends on
    // its exit time, which Validate checks.
    if (!conds.IsNull() && !conds.IsArray()) {
        error = "conditions must be an array";
        return false;
    }
    for (size_t i = 0; i < conds.size(); ++i) {
        const Value& cv = conds[i];
        std::string param, mode;
        float threshold = 0;
        bool ok = false;
        // The short form: ["Speed", ">", 2.5] sets threshold 2.5, while ["IsAttack", "true"]
        // leaves it at 0. Arrays of another length keep ok false and are refused below.
        if (cv.IsArray() && cv.size() >= 2 && cv.size() <= 3) {
            ok = cv[0].GetString(param) && cv[1].GetString(mode) &&
                 (cv.size() < 3 || cv[2].GetFloat(threshold));
        } else if (cv.IsObject()) {
            // The object form needs both names. Its threshold is optional, but one that is present
            // must be a number.
            ok = cv["parameter"].GetString(param) && cv["mode"].GetString(mode);
            if (const Value* th = cv.Find("threshold")) ok = ok && th->GetFloat(threshold);
        }
        AnimatorCondition cond;
        cond.threshold = threshold;
        if (!ok || !ParseMode(mode, cond.mode)) {
            error = "condition " + std::to_string(i) + " must be [\"Param\", mode(, threshold)]";
            return false;
        }
        // Conditions store the parameter's index, so reordering the parameters afterwards would
        // make them test the wrong one.
        cond.parameter = ParamByName(c, param);
        if (cond.parameter < 0) {
            error = "condition on unknown parameter '" + param + "'";
            return false;
        }
        t.conditions.push_back(cond);
    }
    return true;
}

// A string is a path to a clip file, and other values are parsed as an inline clip. The clip is
// added to c only after everything has succeeded.
bool ReadClip(const std::string& name, const Value& v, AnimatorController& c, std::string& error) {
    AnimationClip clip;
    if (v.IsString()) {
        const AnimationClip* file = Resources::Load<AnimationClip>(v.AsString());
        if (!file) {
            error = "clip '" + name + "': cannot load " + v.AsString();
            return false;
        }
        // Copies the loaded clip, so the renaming below changes only this controller's copy and
        // not the loaded resource.
        clip = *file;
    } else if (!AnimationClip::FromValue(v, clip, error)) {
        error = "clip '" + name + "': " + error;
        return false;
    }
    // A key in the clips object overrides the clip's own name. Array entries pass an empty name,
    // so those clips must bring their own.
    if (!name.empty()) clip.name = name;
    if (clip.name.empty()) {
        error = "a clip needs a name";
        return false;
    }
    c.clips.push_back(std::move(clip));
    return true;
}

}  // namespace

// Does not check for an id already in use; Validate does that.
int AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue) {
    AnimatorParameter p;
    // The hash must be taken before the name is moved from on the next line.
    p.id = AnimatorHash(paramName);
    p.name = std::move(paramName);
    p.type = type;
    p.defaultValue = defaultValue;
    parameters.push_back(std::move(p));
    Touch();
    return static_cast<int>(parameters.size() - 1);
}

int AnimatorController::AddClip(AnimationClip clip) {
    clip.Finish();
    clips.push_back(std::move(clip));
    Touch();
    return static_cast<int>(clips.size() - 1);
}

// The clip index is stored unchecked, and Validate later tests its range. As with parameters, the
// id is computed before the name is moved.
int AnimatorController::AddState(std::string stateName, int clip, float speed) {
    AnimatorState s;
    s.id = AnimatorHash(stateName);
    s.name = std::move(stateName);
    s.clip = clip;
    s.speed = speed;
    states.push_back(std::move(s));
    Touch();
    return static_cast<int>(states.size() - 1);
}

// A from that is not a valid state index puts the transition in the any-state list. The returned
// reference points into a vector, so finish setting up the transition before adding another to the
// same list, which may reallocate it.
AnimatorTransition& AnimatorController::AddTransition(int from, int to) {
    Touch();
    AnimatorTransition t;
    t.destination = to;
    if (from < 0 || from >= static_cast<int>(states.size())) {
        anyStateTransitions.push_back(t);
        return anyStateTransitions.back();
    }
    states[static_cast<size_t>(from)].transitions.push_back(t);
    return states[static_cast<size_t>(from)].transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to) {
    // -1 is never a state index, so this lands in the any-state list.
    return AddTransition(-1, to);
}

// Searches by hashed id, not by name, and returns the first match or -1. Validate makes sure that
// ids are unique, so the first match is the only one in a valid controller.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int id) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].id == id) return static_cast<int>(i);
    return -1;
}

// Compares names, since clips are not looked up by id here. If two clips share a name, the first
// one wins.
int AnimatorController::FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

// Returns true the first time an id is asked about and false from then on. The list is kept in the
// controller, so all animators sharing it produce one warning between them. It is mutable because
// recording the id does not change the controller's data.
bool AnimatorController::ShouldWarnMissing(int id) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return false;
    warned_.push_back(id);
    return true;
}

// Stops at the first problem and describes it in error, which is left untouched on success.
bool AnimatorController::Validate(std::string& error) const {
    const int nStates = static_cast<int>(states.size()), nClips = static_cast<int>(clips.size());
    const int nParams = static_cast<int>(parameters.size());
    if (nStates == 0) {
        error = "a controller needs a state";
        return false;
    }
    if (defaultState < 0 || defaultState >= nStates) {
        error = "the default state is out of range";
        return false;
    }
    // Compares each pair once; for three parameters that is (1,0), (2,0) and (2,1). Testing ids
    // catches equal names and also different names whose hashes collide, which FindParameter could
    // not tell apart.
    for (int i = 0; i < nParams; ++i)
        for (int j = 0; j < i; ++j)
            if (parameters[i].id == parameters[j].id) {
                error =
                    "parameters '" + parameters[i].name + "' and '" + parameters[j].name + "' share an id";
                return false;
            }
    // The same pairwise test for states, because FindState also returns the first state with a
    // given id.
    for (int i = 0; i < nStates; ++i)
        for (int j = 0; j < i; ++j)
            if (states[i].id == states[j].id) {
                error = "two states are named '" + states[i].name + "'";
                return false;
            }
    // Shared by state and any-state transitions; where says which one the message is about.
    auto checkTransition = [&](const AnimatorTransition& t, const std::string& where) {
        if (t.destination < 0 || t.destination >= nStates) {
            error = where + ": transition to a state out of range";
            return false;
        }
        // With neither conditions nor an exit time, nothing would hold the transition back and it
        // would fire at once.
        if (!t.hasExitTime && t.conditions.empty()) {
            error = where + ": a transition needs conditions or an exit time";
            return false;
        }
        if (!std::isfinite(t.exitTime) || t.exitTime < 0) {
            error = where + ": bad exit time";
            return false;
        }
        // Conditions index straight into the parameters, so -1, the default of a condition that
        // was never filled in, is refused too.
        for (const AnimatorCondition& c : t.conditions)
            if (c.parameter < 0 || c.parameter >= nParams) {
                error = where + ": condition on a parameter out of range";
                return false;
            }
        return true;
    };
    for (const AnimatorState& s : states) {
        // -1 is allowed and means the state plays nothing, so the lower bound is -1 and not 0.
        if (s.clip < -1 || s.clip >= nClips) {
            error = "state '" + s.name + "' plays a clip out of range";
            return false;
        }
        // -1 means no speed parameter. Only the range is tested here; FromValue checks that the
        // parameter is a float while it parses.
        if (s.speedParameter < -1 || s.speedParameter >= nParams) {
            error = "state '" + s.name + "' has a speed parameter out of range";
            return false;
        }
        for (const AnimatorTransition& t : s.transitions)
            if (!checkTransition(t, "state '" + s.name + "'")) return false;
    }
    for (const AnimatorTransition& t : anyStateTransitions)
        if (!checkTransition(t, "any state")) return false;
    return true;
}

// Empties out before parsing and fills it in place, so after a failure it holds whatever was read
// up to that point and should not be played.
bool AnimatorController::FromValue(const Value& v, AnimatorController& out, std::string& error) {
    out.name.clear();
    out.parameters.clear();
    out.clips.clear();
    out.states.clear();
    out.anyStateTransitions.clear();
    out.defaultState = 0;
    // The revision is raised, never reset, so a controller that is loaded again does not return to
    // a number an animator has already seen.
    out.Touch();
    if (!v.IsObject()) {
        error = "a controller must be an object";
        return false;
    }
    out.name = v["name"].AsString();
    const Value& params = v["parameters"];
    for (size_t i = 0; i < params.size(); ++i) {
        const Value& p = params[i];
        AnimatorParameterType type;
        const std::string& pname = p["name"].AsString();
        if (pname.empty() || !ParseType(p["type"].AsString(), type)) {
            error = "parameter " + std::to_string(i) + " needs a name and a type (bool, float, int, trigger)";
            return false;
        }
        float def = 0;
        // Accepts true and false as 1 and 0, or a number. A missing or null default leaves 0, and
        // other values are an error.
        const Value& d = p["default"];
        if (d.IsBool())
            def = d.AsBool() ? 1.f : 0.f;
        else if (!d.IsNull() && !d.GetFloat(def)) {
            error = "parameter '" + pname + "': bad default";
            return false;
        }
        out.AddParameter(pname, type, def);
    }
    const Value& clips = v["clips"];
    // In the object form the keys name the clips; in the array form each clip carries its own
    // name. Clips have to be read before states, which look them up by name.
    if (clips.IsObject()) {
        for (const auto& [cname, cv] : clips.members())
            if (!ReadClip(cname, cv, out, error)) return false;
    } else if (clips.IsArray()) {
        for (size_t i = 0; i < clips.size(); ++i)
            if (!ReadClip("", clips[i], out, error)) return false;
    } else if (!clips.IsNull()) {
        error = "clips must be an object of named clips or an array";
        return false;
    }
    const Value& states = v["states"];
    if (!states.IsArray() || states.size() == 0) {
        error = "a controller needs states";
        return false;
    }
    // States first, so transitions may name states that come later.
    for (size_t i = 0; i < states.size(); ++i) {
        const Value& s = states[i];
        const std::string& sname = s["name"].AsString();
        if (sname.empty()) {
            error = "state " + std::to_string(i) + " needs a name";
            return false;
        }
        int clip = -1;
        // A missing or null clip leaves -1, an empty state. A name that is given must match a clip
        // already read.
        if (const Value* cv = s.Find("clip"); cv && !cv->IsNull()) {
            clip = out.FindClip(cv->AsString());
            if (clip < 0) {
                error = "state '" + sname + "' plays unknown clip '" + cv->AsString() + "'";
                return false;
            }
        }
        float speed = 1;
        // A missing speed means 1. Zero is allowed, negative speeds are not.
        if (const Value* sp = s.Find("speed"); sp && (!sp->GetFloat(speed) || speed < 0)) {
            error = "state '" + sname + "': speed must be 0 or more";
            return false;
        }
        int idx = out.AddState(sname, clip, speed);
        if (const Value* spp = s.Find("speedParameter"); spp && !spp->IsNull()) {
            int p = ParamByName(out, spp->AsString());
            // Unlike most references, this one also checks the type, since the value multiplies
            // the speed.
            if (p < 0 || out.parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float) {
                error = "state '" + sname + "': speedParameter must name a float parameter";
                return false;
            }
            out.states[static_cast<size_t>(idx)].speedParameter = p;
        }
    }
    // Second pass over the same array. The first pass added exactly one state per entry or failed,
    // and out.states started empty, so index i means the same state in both.
    for (size_t i = 0; i < states.size(); ++i) {
        const Value& list = states[i]["transitions"];
        for (size_t j = 0; j < list.size(); ++j) {
            AnimatorTransition t;
            if (!ParseTransition(list[j], out, t, error)) {
                error = "state '" + out.states[i].name + "': " + error;
                return false;
            }
            out.states[i].transitions.push_back(std::move(t));
        }
    }
    // Any-state transitions use the same format and also need the full state list to resolve their
    // destinations.
    const Value& any = v["anyState"];
    for (size_t j = 0; j < any.size(); ++j) {
        AnimatorTransition t;
        if (!ParseTransition(any[j], out, t, error)) {
            error = "any state: " + error;
            return false;
        }
        out.anyStateTransitions.push_back(std::move(t));
    }
    // Without this entry defaultState stays 0, the first state listed.
    if (const Value* d = v.Find("defaultState"); d && !d->IsNull()) {
        out.defaultState = StateByName(out, d->AsString());
        if (out.defaultState < 0) {
            error = "unknown default state '" + d->AsString() + "'";
            return false;
        }
    }
    // Clips, transitions, speed parameters and the default state were written directly and not
    // through the builders, so the revision is raised once more for them.
    out.Touch();
    // Catches what parsing lets through, such as duplicate names and transitions with neither
    // conditions nor an exit time.
    return out.Validate(error);
}

}  // namespace engine
