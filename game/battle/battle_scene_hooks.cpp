/*
 * Collects battle scene hooks from static registrars and runs them, sorted by order, for each
 * scene being built.
 */
#include "game/battle/battle_scene_hooks.h"

#include <algorithm>

namespace {
struct Entry {
    const char* name;
    int order;
    BattleSceneHook hook;
};
// The list is created on first use, so registrars in other source files can add to it whatever the
// order of static initialization.
std::vector<Entry>& Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}
}  // namespace

BattleSceneHookRegistrar::BattleSceneHookRegistrar(const char* name, int order, BattleSceneHook hook) {
    if (hook) Hooks().push_back({name, order, hook});
}

void RunBattleSceneHooks(BattleSceneContext& ctx) {
    std::vector<Entry> hooks = Hooks();
    // Sorting a copy leaves the registered list alone, and hooks of equal order run in the order
    // they were registered.
    std::stable_sort(hooks.begin(), hooks.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : hooks)
        e.hook(ctx);
}
