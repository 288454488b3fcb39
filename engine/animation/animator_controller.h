#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // AnimatorHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A way out of a state. It is taken when all its conditions hold and, with hasExitTime, once
// the state's normalized time has reached exitTime (looping states with exitTime < 1 offer
// the exit in every loop from that point to the loop's end). A transition with neither
// conditions nor exit time is refused. Changes are instant (sprite animation does not blend);
// the new state starts at `offset` (normalized).
struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& When(int parameter, AnimatorConditionMode mode, float threshold = 0) {
        conditions.push_back({parameter, mode, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    int id = 0;     // AnimatorHash(name)
    int clip = -1;  // index into clips; -1 plays nothing (an empty state)
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::vector<AnimatorTransition> transitions;
};

// The states of an animator and how it moves between them; data shared by every animator
// that plays it, read-only while they play (change it only through the builders, which let
// the animators know). Read from JSON under assets/animation/ through
// Resources::Load<AnimatorController>("animation/<name>"):
//   {"parameters": [{"name": "IsAttack", "type": "bool", "default": false}, ...],
//    "clips": {"Idle": {clip}, "Attack": "animation/clips/attack"},   inline, or a clip file
//    "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "AttackSpeed",
//                "transitions": [{"to": "Attack", "conditions": [["IsAttack", "true"]],
//                                 "hasExitTime": false, "exitTime": 1, "offset": 0}]}],
//    "anyState": [{"to": "Die", "conditions": [["Dead", "true"]]}],
//    "defaultState": "Idle"}
// Condition modes: "true"/"if", "false"/"ifNot", ">"/"greater", "<"/"less", "=="/"equals",
// "!="/"notEqual"; a condition is ["Param", mode, threshold] or {"parameter", "mode", "threshold"}.
// Types: "bool", "float", "int", "trigger". The first state is the default unless named.
class AnimatorController : public Object {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    // Builders. Each returns the new element's index (or the transition itself).
    int AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0);
    int AddClip(AnimationClip clip);
    int AddState(std::string stateName, int clip = -1, float speed = 1);
    AnimatorTransition& AddTransition(int from, int to);
    AnimatorTransition& AddAnyStateTransition(int to);
    // After editing the public members directly.
    void Touch() { ++revision_; }
    uint32_t revision() const { return revision_; }

    int FindParameter(int id) const;
    int FindState(int id) const;
    int FindClip(std::string_view clipName) const;
    // Indices in range, names unique, no transition that could fire every frame.
    bool Validate(std::string& error) const;

    static bool FromValue(const Value& v, AnimatorController& out, std::string& error);

    // Animators warn once per controller about a parameter name it does not have.
    bool ShouldWarnMissing(int id) const;

private:
    uint32_t revision_ = 0;
    mutable std::vector<int> warned_;
};

}  // namespace engine
