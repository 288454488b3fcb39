/*
 * Drives an Animator through whole engine frames and checks which clip events it sends, in what
 * order and how often. The tests share a fixture that puts a Shooter, which records the calls it
 * gets, beside an Animator on one object. A test hands over a controller with Use, sets
 * parameters, steps the engine and then reads the Shooter's counts and order list. Clip time moves
 * by frame time x time scale x animator speed, so the expected numbers are worked out from frame
 * counts. Tests that change the global time scale set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/animation/anim_test_components.h"

using namespace engine;
using animtest::Shooter;

namespace {

// Idle (looping, 1 s) <-> Attack (once, 0.6 s: release at 0.3, end at 0.6), on "IsAttack".
std::unique_ptr<AnimatorController> AttackController(bool attackLoops = false) {
    // Parameters, clips and states are referred to by the index their Add call returns, so each is
    // added before whatever uses it.
    auto c = std::make_unique<AnimatorController>();
    c->name = "shooter";
    int isAttack = c->AddParameter("IsAttack", AnimatorParameterType::Bool);
    AnimationClip idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 1;
    AnimationClip attack;
    attack.name = "Attack";
    attack.loop = attackLoops;
    attack.length = 0.6f;
    // The second event sits exactly on the clip's end. If playback left out the end point, the
    // bool would never be lowered and the attack would never finish.
    attack.AddEvent(0.3f, "OnAttackState").AddEvent(0.6f, "OnAttackStateExit");
    int idleState = c->AddState("Idle", c->AddClip(idle));
    int attackState = c->AddState("Attack", c->AddClip(attack));
    // Neither transition has an exit time, so the bool alone decides, even in the middle of a
    // clip.
    c->AddTransition(idleState, attackState).When(isAttack, AnimatorConditionMode::If);
    c->AddTransition(attackState, idleState).When(isAttack, AnimatorConditionMode::IfNot);
    std::string error;
    // EXPECT and not ASSERT: gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(c->Validate(error)) << error;
    return c;
}

// The engine is a member, so it already exists when SetUp creates the object.
class AnimatorEvents : public ::testing::Test {
protected:
    void SetUp() override {
        obj = CreateObject("Character_YS");
        shooter = obj->AddComponent<Shooter>();
        animator = obj->AddComponent<Animator>();
        // As the row shooters do: the end event lowers the bool.
        shooter->onExit = [this] { animator->SetBool("IsAttack", false); };
    }
    // The animator is given a plain pointer, so the fixture keeps the controller alive.
    void Use(std::unique_ptr<AnimatorController> c) {
        controller = std::move(c);
        animator->SetController(controller.get());
    }
    Engine e;
    std::unique_ptr<AnimatorController> controller;
    SceneObject* obj = nullptr;
    Shooter* shooter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorEvents, BoolSwitchesStatesAndTheEventsFireOnceAtTheirTimes) {
    Use(AttackController());
    e.Step(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("IsAttack", true);
    const double start = Time::time();
    e.Frame(1.f / 60);
    EXPECT_TRUE(animator->IsInState("Attack"));
    // 60 frames are 1 s, well past the end event at 0.6 s, so a wrongly repeated attack would have
    // time to show up in the counts.
    e.Step(60);
    ASSERT_EQ(shooter->attacks, 1);
    EXPECT_EQ(shooter->exits, 1);
    // Entered in the frame that began at `start`; the release is 0.3 s into the clip.
    EXPECT_NEAR(shooter->attackTimes[0] - start, 0.3 + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the end event lowered the bool";
    EXPECT_FALSE(animator->GetBool("IsAttack"));
}

TEST_F(AnimatorEvents, EveryPassOfALoopFiresEachEventOnceAtNormalAndDoubleSpeed) {
    struct Case {
        float timeScale;
        float animatorSpeed;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{2, 2}, Case{1, 7.5f}}) {
        // All cases share one Shooter and one Animator, so each starts with a new controller,
        // cleared counters and an empty order list.
        Use(AttackController(/*attackLoops=*/true));
        shooter->onExit = nullptr;  // keep attacking
        shooter->attacks = shooter->exits = 0;
        shooter->order.clear();
        Time::SetTimeScale(c.timeScale);
        animator->speed = c.animatorSpeed;
        animator->SetBool("IsAttack", true);
        e.Frame(1.f / 60);  // enters Attack, plays its first frame
        const int frames = 180;
        e.Step(frames);
        // Clip time advanced: the first frame's and then frames x dt x scale x speed.
        const double played = (frames + 1) / 60.0 * c.timeScale * c.animatorSpeed;
        // Speed 7.5 gives 181 / 60 x 7.5 = 22.625 s of clip: 37 full passes and 0.425 s of the
        // next, which is past the release at 0.3, so 38 releases and 37 ends. At scale 2 and speed
        // 2 the rest is only 0.067 s, so both counts are 20.
        const int passes = static_cast<int>(played / 0.6);
        const int releases = passes + (played - passes * 0.6 >= 0.3 - 1e-6 ? 1 : 0);
        EXPECT_EQ(shooter->attacks, releases) << "scale " << c.timeScale << " speed " << c.animatorSpeed;
        EXPECT_EQ(shooter->exits, passes) << "scale " << c.timeScale << " speed " << c.animatorSpeed;
        // Matching totals could still hide two releases in a row, so the order is checked as well.
        for (size_t i = 1; i < shooter->order.size(); ++i)
            EXPECT_NE(shooter->order[i], shooter->order[i - 1]) << "release and end alternate";
        Time::SetTimeScale(1);
    }
}

TEST_F(AnimatorEvents, OneFrameOverSeveralEventsAndLoopsFiresThemAllInOrder) {
    auto c = std::make_unique<AnimatorController>();
    AnimationClip spin;
    spin.name = "Spin";
    spin.loop = true;
    spin.length = 0.1f;
    spin.AddEvent(0.02f, "OnAttackState").AddEvent(0.05f, "Mark").AddEvent(0.08f, "OnAttackStateExit");
    c->AddState("Spin", c->AddClip(spin));
    Use(std::move(c));
    shooter->onExit = nullptr;
    animator->speed = 30;  // one 1/60 s frame is half a second of clip: five loops
    e.Frame(1.f / 60);
    EXPECT_EQ(shooter->attacks, 5);
    EXPECT_EQ(shooter->exits, 5);
    // Five loops of three events. It must hold before the loop below reads i + 2. The last event
    // falls at 0.48 s of the 0.5 s played, so rounding at the frame's end does not affect the
    // count.
    ASSERT_EQ(shooter->order.size(), 15u);
    for (size_t i = 0; i < shooter->order.size(); i += 3) {
        EXPECT_EQ(shooter->order[i], "attack");
        EXPECT_EQ(shooter->order[i + 1], "mark");
        EXPECT_EQ(shooter->order[i + 2], "exit");
    }
}

TEST_F(AnimatorEvents, NothingFiresWhilePausedEvenWhenAStateStartsThen) {
    auto c = AttackController();
    // Index 1 is Attack, the second clip added. This event is added last although it comes first
    // in time.
    c->clips[1].AddEvent(0.f, "Mark");  // an event at the very start of the attack
    c->clips[1].Finish();
    c->Touch();
    Use(std::move(c));
    e.Step(2);
    Time::SetTimeScale(0);
    animator->SetBool("IsAttack", true);
    e.Step(120);
    EXPECT_TRUE(animator->IsInState("Attack")) << "transitions do not need time";
    EXPECT_TRUE(shooter->order.empty()) << "but no event fires without time passing";
    // Speed drops to 0 before the time scale returns to 1, so no frame runs in between with both
    // above zero.
    animator->speed = 0;
    Time::SetTimeScale(1);
    e.Step(30);
    EXPECT_TRUE(shooter->order.empty()) << "speed 0 holds the clip too";
    animator->speed = 1;
    // The first frame that moves the clip covers 0 to 1/60 s, so the event at time 0, held back
    // since the state was entered, fires now and only once.
    e.Frame(1.f / 60);
    ASSERT_EQ(shooter->order.size(), 1u);
    EXPECT_EQ(shooter->order[0], "mark");
    // 41 frames in all make 0.683 s of clip, past both the release and the end.
    e.Step(40);
    EXPECT_EQ(shooter->attacks, 1);
    EXPECT_EQ(shooter->exits, 1);
}

TEST_F(AnimatorEvents, AnEventThatSwitchesTheObjectOffEndsThePlaybackAtOnce) {
    auto c = std::make_unique<AnimatorController>();
    AnimationClip clip;
    clip.name = "Boom";
    clip.length = 1;
    clip.AddEvent(0.1f, "OnAttackState").AddEvent(0.2f, "Mark");
    c->AddState("Boom", c->AddClip(clip));
    Use(std::move(c));
    shooter->onAttack = [this] { obj->SetActive(false); };  // as a one-shot defender parks itself
    animator->speed = 20;                                   // both events inside one frame
    // The frame covers 20 / 60 = 0.333 s of clip, so the mark at 0.2 s was due too. It is dropped
    // because the first event switched the object off.
    e.Frame(1.f / 60);
    EXPECT_EQ(shooter->order, (std::vector<std::string>{"attack"}));
    obj->SetActive(true);  // handed out again: starts over from the default state
    shooter->onAttack = nullptr;
    animator->speed = 1;
    // Ten frames reach 0.167 s: past the first event, short of the mark. A second attack is only
    // possible if the clip began again from 0.
    e.Step(10);
    EXPECT_EQ(shooter->attacks, 2);
}

TEST_F(AnimatorEvents, ReEnablingRestartsTheDefaultStateWithDefaultParameters) {
    Use(AttackController());
    animator->SetBool("IsAttack", true);
    // Only 0.083 s into the attack, so the end event has not yet lowered the bool.
    e.Step(5);
    EXPECT_TRUE(animator->IsInState("Attack"));
    obj->SetActive(false);
    obj->SetActive(true);
    // Checked before any frame runs: the parameters are already back at their defaults once the
    // object is active again.
    EXPECT_FALSE(animator->GetBool("IsAttack"));
    e.Frame(1.f / 60);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->keepStateOnDisable = true;
    animator->SetBool("IsAttack", true);
    e.Step(2);
    obj->SetActive(false);
    obj->SetActive(true);
    e.Frame(1.f / 60);
    // The bool must have survived as well as the state. Had it been reset, this frame would have
    // taken the transition back to Idle.
    EXPECT_TRUE(animator->IsInState("Attack"));
}

TEST_F(AnimatorEvents, EventsReachOnlyEnabledComponentsOfTheAnimatorsObject) {
    Use(AttackController());
    SceneObject* child = CreateObject("child", &obj->transform());
    auto* childShooter = child->AddComponent<Shooter>();
    shooter->SetEnabled(false);
    animator->SetBool("IsAttack", true);
    // One second covers both events of the clip, so a count of 0 means the calls were withheld,
    // not that they were still to come.
    e.Step(60);
    EXPECT_EQ(shooter->attacks, 0) << "disabled components get no calls";
    EXPECT_EQ(childShooter->attacks, 0) << "children are not receivers";
}

TEST_F(AnimatorEvents, AnUnknownParameterIsReportedOnceAndChangesNothing) {
    Use(AttackController());
    Log::ClearRecent();
    for (int i = 0; i < 5; ++i)
        animator->SetBool("isAttack", true);  // wrong case
    int lines = 0;
    for (const std::string& l : Log::RecentLines())
        if (l.find("no parameter") != std::string::npos) ++lines;
    // Five calls with the same bad name leave one line, so code that sets it every frame does not
    // flood the log.
    EXPECT_EQ(lines, 1);
    e.Step(30);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->HasParameter("isAttack"));
    EXPECT_TRUE(animator->HasParameter("IsAttack"));
}

TEST_F(AnimatorEvents, TriggersAreUsedUpByTheTransitionThatTakesThem) {
    auto c = std::make_unique<AnimatorController>();
    int hit = c->AddParameter("Hit", AnimatorParameterType::Trigger);
    int speedParam = c->AddParameter("Rate", AnimatorParameterType::Float, 1);
    AnimationClip idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 1;
    AnimationClip flinch;
    flinch.name = "Flinch";
    flinch.length = 0.5f;
    int idleS = c->AddState("Idle", c->AddClip(idle));
    int flinchS = c->AddState("Flinch", c->AddClip(flinch));
    c->states[static_cast<size_t>(flinchS)].speedParameter = speedParam;
    // This transition also applies while Flinch itself is playing, so a trigger that stayed set
    // could start the state again.
    c->AddAnyStateTransition(flinchS).When(hit, AnimatorConditionMode::If);
    c->AddTransition(flinchS, idleS).ExitTime(1);
    Use(std::move(c));
    e.Frame(1.f / 60);
    animator->SetTrigger("Hit");
    e.Frame(1.f / 60);
    EXPECT_TRUE(animator->IsInState("Flinch"));
    animator->SetFloat("Rate", 2);  // the state plays twice as fast: 0.25 s
    // The entry frame played 1/60 s at rate 1. These 14 at rate 2 bring it to 0.483 s, just short
    // of the 0.5 s end, and two more take it to 0.55 s.
    e.Step(14);
    EXPECT_TRUE(animator->IsInState("Flinch"));
    e.Step(2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "exit time reached; the trigger did not fire again";
}

TEST_F(AnimatorEvents, ExitTimeBelowOneOpensOnceInEveryLoop) {
    auto c = std::make_unique<AnimatorController>();
    int go = c->AddParameter("Go", AnimatorParameterType::Bool);
    AnimationClip walk;
    walk.name = "Walk";
    walk.loop = true;
    walk.length = 1;
    AnimationClip stop;
    stop.name = "Stop";
    stop.length = 1;
    int walkS = c->AddState("Walk", c->AddClip(walk));
    int stopS = c->AddState("Stop", c->AddClip(stop));
    c->AddTransition(walkS, stopS).ExitTime(0.75f).When(go, AnimatorConditionMode::If);
    Use(std::move(c));
    // If the exit time were compared with total play time, 1.08 would already be past 0.75 and the
    // transition would open as soon as Go is set.
    e.Step(65);  // past the first loop's exit point without the condition: fraction ~0.08 of the second
    animator->SetBool("Go", true);
    e.Step(30);  // fraction ~0.58: not yet
    EXPECT_TRUE(animator->IsInState("Walk"));
    // 107 frames are 1.783 s, so the second loop has now crossed 0.75.
    e.Step(12);  // past 0.75 of the loop
    EXPECT_TRUE(animator->IsInState("Stop")) << animator->GetCurrentStateInfo().normalizedTime;
}

}  // namespace
