/*
 * Runs Step(3) on a fresh engine; getting to the end passes.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

TEST(Smoke, EngineRunsFrames) {
    engine::Engine e;
    e.Step(3);
    SUCCEED();
}
