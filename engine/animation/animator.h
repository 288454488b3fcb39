#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_binding.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_hash.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/component_list.h"

namespace engine {

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

// A controller named by its resource path ("animation/Character_YS"), loaded when read.
struct AnimatorControllerRef {
    std::string path;
    Handle<AnimatorController> controller;
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, AnimatorControllerRef& out, ReadContext& ctx);
};

template <>
struct FieldTraits<AnimatorUpdateMode> {
    static constexpr bool kHoldsReferences = false;
    static bool Read(const Value& v, AnimatorUpdateMode& out, ReadContext& ctx);
};

struct AnimatorStateInfo {
    int nameHash = 0;
    const std::string* name = nullptr;
    // Loops done plus the fraction of the current one (1 = a non-looping clip's end).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return nameHash == AnimatorHash(n); }
};

// Plays an AnimatorController on its object: parameters (bool, float, int, trigger) choose
// states through transitions; each state's clip moves sprite, colour, local position,
// rotation, scale, activation and material floats of the object and its children; events
// call public operations of the components on this object (resolved when the controller is
// bound, not per frame). Runs after Update and routines on game time (or unscaled time) times
// `speed` times the state's speed.
//
// Each event fires exactly once per pass of its clip, when the clip's time reaches it: also
// when one frame jumps over several event times (they fire in time order) or over whole loops
// (each loop's events fire, at most 64 loops a frame), never while the time does not advance
// (time scale 0, speed 0). An event that switches the animator off or changes its state ends
// that frame's playback.
//
// Switching the object off and on restarts the default state with default parameters unless
// keepStateOnDisable. Parameters by name hash the name (no allocation); ids from
// AnimatorHash/StringToHash skip even that. Unknown names log once per controller.
// Template fields: "controller" (resource path), "speed", "updateMode" ("normal" |
// "unscaledTime"), "keepStateOnDisable".
class Animator : public Component {
    LW_COMPONENT(Animator)
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    void SetController(AnimatorController* controller);
    // Loads "animation/<name>" style resource paths; false (logged) when it cannot.
    bool SetController(std::string_view resourcePath);
    AnimatorController* controller() const { return controller_.controller.Get(); }

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }
    bool HasParameter(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(AnimatorHash(name)); }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
    // Stays set until a transition uses it or ResetTrigger.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }

    // Jumps to a state at a normalized time (0 = its start).
    void Play(int stateId, float normalizedTime = 0);
    void Play(std::string_view state, float normalizedTime = 0) { Play(AnimatorHash(state), normalizedTime); }
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool IsInState(std::string_view state) const;

    // Resolves targets and event receivers again (after adding components or children).
    void Rebind();
    // One step of `dt` seconds before speed; the animation system calls it each frame.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

    static ComponentList<Animator>& All();
    static AnimatorControllerRef Animator::*ControllerField() { return &Animator::controller_; }

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool EnsureReady(AnimatorController& c);
    void ResetParameters(const AnimatorController& c);
    // The parameter's slot; sizes the parameters first when the controller is new to them.
    int ParamIndex(int id);
    int ParamIndexConst(int id) const;
    bool Read(int id, Param& out) const;
    const AnimationClip* CurrentClip(const AnimatorController& c) const;
    int CurrentClipIndex(const AnimatorController& c) const;
    double Normalized(const AnimatorController& c) const;
    float StateSpeed(const AnimatorController& c) const;
    bool Holds(const AnimatorController& c, const AnimatorTransition& t, double prev, double cur) const;
    bool RunTransitions(AnimatorController& c, double prev, double cur);
    void EnterState(AnimatorController& c, int state, float normalizedOffset);
    bool Advance(AnimatorController& c, float step);
    bool FireEvents(AnimatorController& c, float upTo, uint32_t epoch);
    bool StillLive(uint32_t epoch) const { return epoch_ == epoch && isActiveAndEnabled(); }

    AnimatorControllerRef controller_;
    std::vector<Param> params_;
    AnimatorBinding binding_;
    uint32_t bindRevision_ = UINT32_MAX;
    uint32_t paramsRevision_ = UINT32_MAX;
    size_t boundComponents_ = 0;
    int state_ = -1;
    float time_ = 0;  // seconds into the current pass
    int loops_ = 0;   // passes completed in this state
    size_t nextEvent_ = 0;
    uint32_t epoch_ = 0;
    bool wasDisabled_ = false;
    ListSlot slot_;
};

}  // namespace engine
