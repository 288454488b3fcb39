/*
 * Runs a state machine over an AnimatorController and applies the current clip to the object. A
 * tick first brings parameters, binding and state in line with the controller's revision, then
 * tries transitions, advances time while firing events, tries transitions again and applies the
 * clip. An event may disable the animator or change its state, so such changes raise an epoch
 * counter, which the steps under way compare in order to stop. Parameter slots run parallel to the
 * controller's list and are refilled with defaults when the revision moves.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"

namespace engine {

LW_REGISTER(Animator) {
    t.Field("controller", Animator::ControllerField());
    t.Field("speed", &Animator::speed);
    t.Field("updateMode", &Animator::updateMode);
    t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

namespace {
// Bounds a tick when states lead to each other in a circle through transitions that all hold at
// once.
constexpr int kMaxTransitionsPerTick = 8;
constexpr int kMaxLoopsPerTick = 64;
}  // namespace

// Null clears the reference and succeeds. A path that loads nothing stays stored, but the read
// reports failure.
bool FieldTraits<AnimatorControllerRef>::Read(const Value& v, AnimatorControllerRef& out, ReadContext&) {
    if (v.IsNull()) {
        out = {};
        return true;
    }
    if (!v.IsString()) return false;
    out.path = v.AsString();
    out.controller.Reset(Resources::Load<AnimatorController>(out.path));
    return out.controller.Get() != nullptr;
}

bool FieldTraits<AnimatorUpdateMode>::Read(const Value& v, AnimatorUpdateMode& out, ReadContext&) {
    const std::string& s = v.AsString();
    if (s == "normal")
        out = AnimatorUpdateMode::Normal;
    else if (s == "unscaledTime")
        out = AnimatorUpdateMode::UnscaledTime;
    else
        return false;
    return true;
}

ComponentList<Animator>& Animator::All() {
    static ComponentList<Animator> list(&Animator::slot_, 1024);
    return list;
}

// Copies settings and the controller, but no playback state, parameters or binding, as the binding
// belongs to the other object. The revisions keep their initial UINT32_MAX, so the copy sets
// itself up on first use.
Animator::Animator(const Animator& o)
    : Component(o),
      speed(o.speed),
      updateMode(o.updateMode),
      keepStateOnDisable(o.keepStateOnDisable),
      controller_(o.controller_) {}

Animator::~Animator() {
    All().Remove(this);
}

void Animator::OnEnable() {
    All().Add(this);
    // The first enabling skips this, so parameters set before it survive. Later ones drop the
    // state, and EnsureReady then enters the default state on the next tick.
    if (wasDisabled_ && !keepStateOnDisable) {
        state_ = -1;
        if (AnimatorController* c = controller()) ResetParameters(*c);
    }
}

void Animator::OnDisable() {
    All().Remove(this);
    wasDisabled_ = true;
    ++epoch_;  // ends a playback under way (an event switched us off)
}

// Puts the animator back to an unplayed state with default parameters. Raising the epoch also ends
// a tick under way when an event makes this call.
void Animator::SetController(AnimatorController* controller) {
    controller_.path.clear();
    controller_.controller.Reset(controller);
    binding_.Clear();
    bindRevision_ = UINT32_MAX;
    state_ = -1;
    ++epoch_;
    params_.clear();
    if (controller) ResetParameters(*controller);
}

bool Animator::SetController(std::string_view resourcePath) {
    AnimatorController* c = Resources::Load<AnimatorController>(resourcePath);
    SetController(c);
    // Stored only now, because the call above clears the path. A failed load still replaces the
    // old controller with none.
    if (c) controller_.path.assign(resourcePath.data(), resourcePath.size());
    return c != nullptr;
}

// Fills all three forms of each parameter from its one float default: 2.6 becomes f = 2.6, i = 3
// and b = true. Earlier values are lost.
void Animator::ResetParameters(const AnimatorController& c) {
    paramsRevision_ = c.revision();
    params_.resize(c.parameters.size());
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = c.parameters[i];
        params_[i] = {p.defaultValue, static_cast<int>(std::lround(p.defaultValue)), p.defaultValue != 0};
    }
}

// Gives a slot only if the stored parameters match the controller's current revision, since
// indices from another revision could mean other parameters. Only an id the controller lacks is
// logged.
int Animator::ParamIndexConst(int id) const {
    const AnimatorController* c = controller();
    if (!c) return -1;
    int i = c->FindParameter(id);
    if (i < 0 || static_cast<size_t>(i) >= params_.size() || paramsRevision_ != c->revision()) {
        if (i < 0 && c->ShouldWarnMissing(id))
            Log::Warn("animation: %s has no parameter with id %d (controller '%s')",
                      hasOwner() ? gameObject().name().c_str() : "an animator", id, c->name.c_str());
        return -1;
    }
    return i;
}

bool Animator::Read(int id, Param& out) const {
    const AnimatorController* c = controller();
    if (!c) return false;
    const int i = c->FindParameter(id);
    if (i >= 0 && paramsRevision_ != c->revision()) {
        // Not played yet (a fresh copy): the controller's default.
        const float d = c->parameters[static_cast<size_t>(i)].defaultValue;
        out = {d, static_cast<int>(std::lround(d)), d != 0};
        return true;
    }
    const int k = ParamIndexConst(id);
    if (k < 0) return false;
    out = params_[static_cast<size_t>(k)];
    return true;
}

// Setters come through here, so a value set before the first tick lands in slots already sized for
// the controller. EnsureReady then finds the revision current and does not overwrite it.
int Animator::ParamIndex(int id) {
    if (AnimatorController* c = controller(); c && paramsRevision_ != c->revision()) ResetParameters(*c);
    return ParamIndexConst(id);
}

bool Animator::HasParameter(int id) const {
    const AnimatorController* c = controller();
    return c && c->FindParameter(id) >= 0;
}

void Animator::SetBool(int id, bool value) {
    // Each setter writes only its own form. Conditions read the form of the parameter's declared
    // type, so SetBool on a float parameter does not affect them.
    if (int i = ParamIndex(id); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(int id) const {
    Param p;
    return Read(id, p) && p.b;
}
void Animator::SetFloat(int id, float value) {
    if (int i = ParamIndex(id); i >= 0) params_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(int id) const {
    Param p;
    return Read(id, p) ? p.f : 0.f;
}
void Animator::SetInteger(int id, int value) {
    if (int i = ParamIndex(id); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(int id) const {
    Param p;
    return Read(id, p) ? p.i : 0;
}
void Animator::SetTrigger(int id) {
    if (int i = ParamIndex(id); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(int id) {
    if (int i = ParamIndex(id); i >= 0) params_[static_cast<size_t>(i)].b = false;
}

// With the bound revision invalid, EnsureReady also drops the state: playback restarts from the
// default state, while parameters keep their values.
void Animator::Rebind() {
    binding_.Clear();
    bindRevision_ = UINT32_MAX;
}

// Prepares everything a tick or Play relies on, in order: parameters, then binding, then a valid
// state, since entering a state writes defaults through the binding. False means there is nothing
// to play.
bool Animator::EnsureReady(AnimatorController& c) {
    if (c.states.empty() || !hasOwner()) return false;
    const size_t comps = gameObject().components().size();
    if (paramsRevision_ != c.revision()) {
        ResetParameters(c);
        state_ = -1;
    }
    if (!binding_.bound() || bindRevision_ != c.revision() || boundComponents_ != comps) {
        // A setter may already have updated the parameters' revision, so the state is checked
        // against the binding's too. A rebind caused only by a changed component count keeps the
        // current state.
        if (bindRevision_ != c.revision()) state_ = -1;
        binding_.Bind(gameObject(), c);
        bindRevision_ = c.revision();
        boundComponents_ = comps;
    }
    if (state_ < 0 || static_cast<size_t>(state_) >= c.states.size()) {
        // The list is not empty here, so the range is valid: a default of 5 among 3 states becomes
        // 2.
        int def = std::clamp(c.defaultState, 0, static_cast<int>(c.states.size()) - 1);
        EnterState(c, def, 0);
    }
    return true;
}

int Animator::CurrentClipIndex(const AnimatorController& c) const {
    if (state_ < 0 || static_cast<size_t>(state_) >= c.states.size()) return -1;
    int clip = c.states[static_cast<size_t>(state_)].clip;
    return clip >= 0 && static_cast<size_t>(clip) < c.clips.size() ? clip : -1;
}

const AnimationClip* Animator::CurrentClip(const AnimatorController& c) const {
    int i = CurrentClipIndex(c);
    return i >= 0 ? &c.clips[static_cast<size_t>(i)] : nullptr;
}

// Loops done plus the fraction of the current pass: 2 loops and 0.5 s into a 2 s clip give 2.25.
double Animator::Normalized(const AnimatorController& c) const {
    const AnimationClip* clip = CurrentClip(c);
    const float len = clip ? clip->length : 0.f;
    if (len <= 0) return (time_ > 0 || loops_ > 0) ? 1.0 : 0.0;  // an empty state ends at once
    return loops_ + static_cast<double>(time_) / len;
}

float Animator::StateSpeed(const AnimatorController& c) const {
    if (state_ < 0 || static_cast<size_t>(state_) >= c.states.size()) return 0;
    const AnimatorState& s = c.states[static_cast<size_t>(state_)];
    float k = s.speed;
    // The parameter scales the state's own speed through its float form, so it must be set with
    // SetFloat to have an effect.
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < params_.size())
        k *= params_[static_cast<size_t>(s.speedParameter)].f;
    return k;
}

// Tests the exit time first, then requires every condition to hold. prev and cur are normalized
// times before and after the step, and serve to notice an exit point passed within it.
bool Animator::Holds(const AnimatorController& c, const AnimatorTransition& t, double prev,
                     double cur) const {
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
    if (t.hasExitTime) {
        if (cur < t.exitTime) return false;
        const AnimationClip* clip = CurrentClip(c);
        const bool looping = clip && clip->loop && clip->length > 0;
        if (looping && t.exitTime < 1) {
            // The exit opens at that fraction of every loop and stays open until the loop ends.
            const double frac = cur - std::floor(cur);
            // With an exit time of 0.75, a step from 1.7 to 2.1 ends at fraction 0.1, before the
            // exit point. floor(2.1 - 0.75) = 1 exceeds floor(1.7 - 0.75) = 0, so the exit at 1.75
            // was crossed and still counts.
            const bool crossed = std::floor(cur - t.exitTime) > std::floor(prev - t.exitTime);
            if (frac < t.exitTime && !crossed) return false;
        }
    }
    for (const AnimatorCondition& cond : t.conditions) {
        if (cond.parameter < 0 || static_cast<size_t>(cond.parameter) >= params_.size()) return false;
        const Param& p = params_[static_cast<size_t>(cond.parameter)];
        const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
        // Brings all types to one float, with bools and triggers as 0 or 1, so every condition
        // mode works on any of them.
        const float value = type == AnimatorParameterType::Float ? p.f
                            : type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                                 : (p.b ? 1.f : 0.f);
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
                ok = value != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = value == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == cond.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Follows transitions until none holds, trying those from any state before the state's own; the
// first match in list order wins. False means playback was ended from elsewhere and the caller
// must stop touching this state.
bool Animator::RunTransitions(AnimatorController& c, double prev, double cur) {
    for (int n = 0; n < kMaxTransitionsPerTick; ++n) {
        const AnimatorTransition* taken = nullptr;
        for (const AnimatorTransition& t : c.anyStateTransitions) {
            // Without this, a condition that stays true would restart its destination again and
            // again.
            if (t.destination == state_ && !t.canTransitionToSelf) continue;
            if (Holds(c, t, prev, cur)) {
                taken = &t;
                break;
            }
        }
        if (!taken && state_ >= 0 && static_cast<size_t>(state_) < c.states.size())
            for (const AnimatorTransition& t : c.states[static_cast<size_t>(state_)].transitions)
                if (Holds(c, t, prev, cur)) {
                    taken = &t;
                    break;
                }
        if (!taken) return true;
        if (taken->destination < 0 || static_cast<size_t>(taken->destination) >= c.states.size()) return true;
        // Triggers are spent before the new state is entered, so the next round cannot use the
        // same one again. Only those named by the taken transition are cleared; others stay set.
        for (const AnimatorCondition& cond : taken->conditions)
            if (cond.parameter >= 0 && static_cast<size_t>(cond.parameter) < params_.size() &&
                c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
                params_[static_cast<size_t>(cond.parameter)].b = false;
        // EnterState raises the epoch exactly once, so any other value afterwards means something
        // else intervened.
        const uint32_t epoch = epoch_ + 1;
        EnterState(c, taken->destination, taken->offset);
        if (!StillLive(epoch)) return false;
        // Progress in the old state must not satisfy exit times in the new one. Equal values also
        // mean that no exit point counts as crossed.
        prev = cur = Normalized(c);
    }
    return true;
}

void Animator::EnterState(AnimatorController& c, int state, float normalizedOffset) {
    state_ = state;
    loops_ = 0;
    const AnimationClip* clip = CurrentClip(c);
    const float len = clip ? clip->length : 0.f;
    // The offset is a fraction of the clip: 0.25 of a 2 s clip starts at 0.5 s.
    time_ = std::clamp(normalizedOffset, 0.f, 1.f) * len;
    nextEvent_ = 0;
    // Events before the starting point are skipped; one exactly at it still fires on the next
    // advance.
    if (clip)
        while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time < time_)
            ++nextEvent_;
    ++epoch_;
    binding_.WriteDefaults(CurrentClipIndex(c));
}

// Calls the events due up to the given time, relying on the clip's events being sorted by time.
// False means an event ended this playback.
bool Animator::FireEvents(AnimatorController& c, float upTo, uint32_t epoch) {
    const AnimationClip* clip = CurrentClip(c);
    if (!clip) return true;
    const int clipIndex = CurrentClipIndex(c);
    while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= upTo) {
        // Moves on before the call: an event that enters another state resets this index, and
        // changing it afterwards would skip one of the new clip's events.
        const size_t e = nextEvent_++;
        if (!binding_.CallEvent(clipIndex, e, [&] { return StillLive(epoch); })) return false;
    }
    return true;
}

// Moves time forward and fires the events passed. In a 1 s loop at 0.75, a step of 0.5 fires
// events up to 1, counts a loop, and goes on to 0.25.
bool Animator::Advance(AnimatorController& c, float step) {
    const AnimationClip* clip = CurrentClip(c);
    const float len = clip ? clip->length : 0.f;
    const uint32_t epoch = epoch_;
    if (!clip || !clip->loop || len <= 0) {
        // Past the end the time keeps counting (exit times above 1), capped to stay precise.
        time_ = std::min(time_ + step, len + 1e6f);
        return FireEvents(c, clip ? std::min(time_, len) : 0.f, epoch);
    }
    float remaining = step;
    for (int pass = 0; remaining > 0; ++pass) {
        if (pass >= kMaxLoopsPerTick) {
            // A huge step: skip the rest of the loops without their events.
            time_ = std::fmod(time_ + remaining, len);
            nextEvent_ = 0;
            // Passes over the events up to the new time, so that they do not fire late on the next
            // step.
            while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= time_)
                ++nextEvent_;
            return true;
        }
        const float toEnd = len - time_;
        // A step that lands exactly on the end takes the wrapping path below, so a looping clip's
        // time stays under its length between ticks.
        if (remaining < toEnd) {
            time_ += remaining;
            return FireEvents(c, time_, epoch);
        }
        time_ = len;
        if (!FireEvents(c, len, epoch)) return false;
        remaining -= toEnd;
        time_ = 0;
        ++loops_;
        nextEvent_ = 0;
    }
    return true;
}

void Animator::Tick(float dt) {
    AnimatorController* c = controller();
    if (!c || !EnsureReady(*c)) return;
    // A bad or negative delta counts as zero: transitions are still tried and the clip is still
    // applied, but time stands still.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    const uint32_t start = epoch_;
    double now = Normalized(*c);
    // Parameters changed since the last tick take effect before any time passes, so the step below
    // is spent in the new state.
    if (!RunTransitions(*c, now, now)) return;
    float rate = speed * StateSpeed(*c);
    // Playback does not run backwards: a negative rate holds the clip where it is.
    if (!std::isfinite(rate) || rate < 0) rate = 0;
    const float step = dt * rate;
    if (step > 0) {
        // Read again because the transitions above may have entered another state with its own
        // time.
        const double before = Normalized(*c);
        const uint32_t epoch = epoch_;
        if (!Advance(*c, step)) return;
        if (!StillLive(epoch)) return;
        if (!RunTransitions(*c, before, Normalized(*c))) return;
    }
    (void)start;
    const AnimationClip* clip = CurrentClip(*c);
    if (clip) {
        // A clip that does not loop keeps counting past its end, so it is sampled at its last
        // moment from then on.
        const float t = clip->loop ? time_ : std::min(time_, clip->length);
        binding_.Apply(*c, CurrentClipIndex(*c), t);
    }
}

// Restarts the state even if it is already playing. When an event makes this call, the raised
// epoch ends that tick's playback, and the new state is first applied on the next tick.
void Animator::Play(int stateId, float normalizedTime) {
    AnimatorController* c = controller();
    if (!c || !EnsureReady(*c)) return;
    int s = c->FindState(stateId);
    if (s < 0) {
        if (c->ShouldWarnMissing(stateId))
            Log::Warn("animation: controller '%s' has no state with id %d", c->name.c_str(), stateId);
        return;
    }
    EnterState(*c, s, normalizedTime);
}

// Before a state has been entered this returns the empty defaults, with a null name. Otherwise the
// name points into the controller, so it must not be kept beyond the controller's life.
AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorController* c = controller();
    if (!c || state_ < 0 || static_cast<size_t>(state_) >= c->states.size()) return info;
    const AnimatorState& s = c->states[static_cast<size_t>(state_)];
    info.nameHash = s.id;
    info.name = &s.name;
    info.normalizedTime = static_cast<float>(Normalized(*c));
    if (const AnimationClip* clip = CurrentClip(*c)) {
        info.length = clip->length;
        info.loop = clip->loop;
    }
    return info;
}

bool Animator::IsInState(std::string_view state) const {
    return GetCurrentStateInfo().IsName(state);
}

}  // namespace engine
