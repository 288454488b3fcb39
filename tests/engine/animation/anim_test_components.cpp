/*
 * Logs the calls it receives, so tests can check their number, time and order.
 */
#include "tests/engine/animation/anim_test_components.h"

#include "engine/core/time.h"

namespace animtest {

// Clip events name their function as text, so the methods are registered under those names.
LW_REGISTER(Shooter) {
    t.Method("OnAttackState", &Shooter::OnAttackState);
    t.Method("OnAttackStateExit", &Shooter::OnAttackStateExit);
    t.Method("Mark", &Shooter::Mark);
}

void Shooter::OnAttackState() {
    ++attacks;
    attackTimes.push_back(engine::Time::time());
    order.push_back("attack");
    // Runs last, so the callback already sees this call recorded.
    if (onAttack) onAttack();
}

void Shooter::OnAttackStateExit() {
    ++exits;
    order.push_back("exit");
    if (onExit) onExit();
}

void Shooter::Mark() {
    order.push_back("mark");
}

}  // namespace animtest
