/*
 * Registers the EnableProbe test component and exposes its Ping method by name.
 */
#include "tests/game/battle/battle_test_components.h"

namespace battletest {
LW_REGISTER(EnableProbe) {
    t.Method("Ping", &EnableProbe::Ping);
}
}  // namespace battletest
