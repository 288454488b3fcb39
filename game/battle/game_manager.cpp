#include "game/battle/game_manager.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/battle_links.h"

engine::Handle<GameManager> GameManager::instance_;

namespace {
float SaneScale(float s) {
    return std::isfinite(s) && s > 0 ? s : 1.f;
}
}  // namespace

void GameManager::OnCreate() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    if (GameManager* existing = instance_.Get(); existing && existing != this) {
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = engine::Handle<GameManager>(this);
}

void GameManager::Start() {
    // Moved in Start, not at creation: a scene going live walks its root list while creating,
    // and taking a root out of it then would make the walk skip its neighbour.
    if (!duplicate_) engine::DontDestroyOnLoad(&gameObject());
}

void GameManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void GameManager::SetTimeScale(float scale) {
    timeScale = SaneScale(scale);
    paused_ = false;
    engine::Time::SetTimeScale(timeScale);
}

void GameManager::RestoreTimeScale() {
    paused_ = false;
    engine::Time::SetTimeScale(SaneScale(timeScale));
}

void GameManager::PauseGame() {
    paused_ = true;
    engine::Time::SetTimeScale(0);
}

void GameManager::RememberTimeScale(float scale) {
    timeScale = SaneScale(scale);
}

void GameManager::ControllerMoneyGenerator(bool validity) {
    battlelink::SetMoneyProducers(validity);
}

void GameManager::DisableAllCharacters() {
    battlelink::DisableAllDefenders();
    battlelink::CollectAllMoney();
}

void GameManager::OnApplicationQuit() {
    if (duplicate_) return;
    // Without a data manager there is nothing loaded that could be saved.
    battlelink::SavePlayerDataAtQuit();
}

LW_REGISTER(GameManager) {
    t.Field("timeScale", &GameManager::timeScale);
    t.Method("RestoreTimeScale", &GameManager::RestoreTimeScale);
    t.Method("PauseGame", &GameManager::PauseGame);
    t.Method("DisableAllCharacters", &GameManager::DisableAllCharacters);
}
