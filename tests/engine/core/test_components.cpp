/*
 * Registers the test components' fields and a method by name, so that templates can fill them from
 * JSON.
 */
#include "tests/engine/core/test_components.h"

namespace coretest {
LW_REGISTER(Recorder) {
    t.Field("tag", &Recorder::tag);
    t.Field("value", &Recorder::value);
    t.Method("Ping", &Recorder::Ping);
}
LW_REGISTER(Linker) {
    t.Field("target", &Linker::target);
    t.Field("recorder", &Linker::recorder);
    t.Field("numbers", &Linker::numbers);
}
}  // namespace coretest
