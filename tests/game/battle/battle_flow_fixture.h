#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/game_manager.h"
#include "game/battle/game_progress_manager.h"

namespace battletest {

inline constexpr float kDt = 1.f / 60;

// Builds the smallest scene that runs a battle: the flow manager with its panels, the
// virtual camera, the speed toggle with its two icons, the card selection with one card in
// its bar, and a spawner without level data (it runs its timetable but sends nobody).
bool BuildFlowScene(engine::Scene& scene);

struct FlowFixture {
    engine::Engine e;
    explicit FlowFixture(bool withLoader = true);
    // The card put in the selection's bar (its pictures show the card's state).
    engine::SceneObject* Card() const { return Find("Canvas/SelectCard/BarView/Card"); }
    GameProgressManager& gpm() const { return *GameProgressManager::Instance(); }
    engine::SceneObject* Find(const char* path) const { return e_scene()->Find(path); }
    engine::Scene* e_scene() const { return const_cast<engine::Engine&>(e).scenes().activeScene(); }
    // Frames until `pred` holds (at most `maxFrames`); returns the frames run, or -1.
    template <class P>
    int RunUntil(P pred, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            e.Frame(kDt);
        }
        return pred() ? maxFrames : -1;
    }
    // Runs the preparation until the battle is in its countdown (start pressed at once).
    void RunToFighting();
};

}  // namespace battletest
