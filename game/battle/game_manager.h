#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

// The persistent manager of the game speed. It survives scene changes; later copies remove
// themselves. It also flips the money producers, switches the defenders off at the end of a
// battle and saves the player record when the application quits.
class GameManager : public engine::Component {
    LW_COMPONENT(GameManager)
public:
    static constexpr int kTargetFrameRate = 60;

    static GameManager* Instance() { return instance_.Get(); }

    float timeScale = 1;  // the remembered speed

    float TimeScale() const { return timeScale; }
    // Remembers `scale` and runs the game at it.
    void SetTimeScale(float scale);
    // Runs the game at the remembered speed again.
    void RestoreTimeScale();
    // Freezes game time; the remembered speed is kept.
    void PauseGame();
    // Changes the remembered speed only, so a paused game stays paused.
    void RememberTimeScale(float scale);
    bool IsPaused() const { return paused_; }

    // Random money drops on or off.
    void ControllerMoneyGenerator(bool validity);
    // End of a battle: every defender off, money still lying on the field counted.
    void DisableAllCharacters();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    bool isDuplicate() const { return duplicate_; }

private:
    static engine::Handle<GameManager> instance_;
    bool duplicate_ = false;
    bool paused_ = false;
};
