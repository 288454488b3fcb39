/*
 * Puts a clamped speed into the global time scale every frame, from an object kept across scene
 * loads.
 */
#include "game/battle/game_test.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void GameTest::Start() {
    engine::DontDestroyOnLoad(&gameObject());
}

void GameTest::Update() {
    // A NaN would pass through clamp, so non-finite values become 1; 0.2 gives 1 and 50 gives 10.
    const float s = std::isfinite(timeScale) ? std::clamp(timeScale, 1.f, 10.f) : 1.f;
    engine::Time::SetTimeScale(s);
}

LW_REGISTER(GameTest) {
    t.Field("timeScale", &GameTest::timeScale);
}
