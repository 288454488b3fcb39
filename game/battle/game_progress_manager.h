#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"

// Where one adventure battle stands; the battle report reads it.
enum class BattleState {
    Idle,           // the scene has not started the battle yet
    Preview,        // preparation music, enemy preview, pan to the right
    CardSelection,  // waiting for the start button of the card selection
    ReturnPan,      // pan back and the short wait after it
    Countdown,      // operation panel on, money falling, waves 5 s away
    Waves,          // the spawner runs
    Victory,
    Failure,
};

// Drives one adventure battle of the scene: preparation, the start of the waves, speed,
// pause, restart and return, and the two endings, each declared once.
class GameProgressManager : public engine::Component {
    LW_COMPONENT(GameProgressManager)
public:
    static constexpr float kPanRightX = 10;  // the camera looks at the enemy preview from here
    static constexpr float kFailureButtonDelay = 2;

    static GameProgressManager* Instance() { return instance_.Get(); }

    // Scene data.
    std::string targetLevelName;  // loaded again by restart
    engine::Handle<engine::SceneObject> V_Camera;
    float cameraMoveSpeed = 10;
    bool isStartGame = false;  // set by the card selection's start button
    engine::Handle<engine::SceneObject> handleView;
    engine::Handle<engine::SceneObject> pauseView;
    engine::Handle<engine::SceneObject> spawnEnemyController;
    engine::Handle<engine::SceneObject> enemyPreviewController;
    engine::Handle<engine::SceneObject> gameFailureView;
    engine::Handle<engine::SceneObject> gameFailureTest;
    engine::Handle<engine::SceneObject> gameFailureButton;
    engine::Handle<engine::SceneObject> gameVictoryView;
    engine::Handle<engine::SceneObject> GV_JSCS;
    engine::Handle<engine::SceneObject> endGame_YC;
    // The speed toggle; child 0 is the normal-speed icon, child 1 the double-speed icon.
    engine::Handle<engine::SceneObject> timeScaleButton;
    int timeScale = 1;  // current speed step, 1 or 2
    engine::TemplateRef selectCardController;
    std::vector<int> disableCardIDs;

    void StartGame();
    void PauseGame();
    void ContinueGame();
    void RestartGame();
    void ReturnGameScene(std::string sceneName);
    void GameFailure();
    void GameVictory();
    void VictoryAndReturn();
    // The speed toggle's click: 1 -> 2 -> 1.
    void ToggleTimeScale();
    // Space and Esc: the pause panel opens or closes.
    void TogglePause();

    BattleState state() const { return state_; }
    // "preparing", "fighting", "victory" or "failure".
    const char* StateLabel() const;
    bool isBattleOver() const { return ended_; }
    bool isPaused() const;
    int victoryStars() const { return victoryStars_; }
    bool resultRecorded() const { return recorded_; }
    engine::Vec3 initialCameraPosition() const { return initialPosition; }
    engine::SceneObject* selectCardInstance() const { return selectCard_.Get(); }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine BattleRoutine();
    engine::Routine ShowFailureButtonLater();
    engine::Routine Grow();
    void SwitchOffAtEnd();
    void RecordVictory();
    void MoveCamera(engine::Vec3 p);
    void ShowSpeedIcons();
    static void SetShown(const engine::Handle<engine::SceneObject>& h, bool shown);

    static engine::Handle<GameProgressManager> instance_;
    engine::Vec3 initialPosition{};
    engine::Vec3 currentPosition{};
    engine::Vec3 initialPos_GFT{};
    engine::Vec2 initialAnchored_GFT{};  // the same for a text frame laid out by the interface
    bool failureTextIsRect_ = false;
    engine::Handle<engine::SceneObject> selectCard_;
    BattleState state_ = BattleState::Idle;
    bool ended_ = false;
    bool recorded_ = false;
    int victoryStars_ = 0;
};
