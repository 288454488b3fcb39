/*
 * Runs a battle from the opening camera pan to the victory or failure panel. Start calls
 * StartGame, which launches BattleRoutine; that coroutine steps through preview, card selection,
 * countdown and waves, updating state_ on the way. GameFailure and GameVictory end the battle
 * through the shared SwitchOffAtEnd, and ended_ lets only the first of them take effect. Pause and
 * speed requests go to the persistent GameManager, while most other systems are reached through
 * battlelink functions.
 */
#include "game/battle/game_progress_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_links.h"
#include "game/battle/game_manager.h"

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

engine::Handle<GameProgressManager> GameProgressManager::instance_;

// An empty handle is ignored, so a scene may leave any of these views unset.
void GameProgressManager::SetShown(const Handle<SceneObject>& h, bool shown) {
    if (SceneObject* o = h.Get()) o->SetActive(shown);
}

void GameProgressManager::OnCreate() {
    instance_ = Handle<GameProgressManager>(this);
    // Both pans advance currentPosition and write it to the camera, never reading the camera back.
    // initialPosition stays untouched as the place to return to.
    if (SceneObject* cam = V_Camera.Get()) initialPosition = currentPosition = cam->transform().position();
    if (SceneObject* t = gameFailureTest.Get()) {
        initialPos_GFT = t->transform().position();
        // An interface element is not laid out yet at creation; its place is its anchored position.
        if (auto* rt = t->GetComponent<engine::RectTransform>()) {
            failureTextIsRect_ = true;
            initialAnchored_GFT = rt->anchoredPosition;
        }
    }
    SetShown(gameFailureButton, false);
    SetShown(gameFailureView, false);
    SetShown(gameVictoryView, false);
    SetShown(GV_JSCS, false);
    SetShown(endGame_YC, true);
}

void GameProgressManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void GameProgressManager::Start() {
    // The card selection is instantiated before StartGame, so it is in the scene by the time
    // BattleRoutine asks to open it.
    if (const SceneObject* proto = selectCardController.Get()) {
        engine::Transform* parent = transform().parent();
        if (SceneObject* sc = engine::Instantiate(*proto, parent)) {
            sc->transform().SetLocalPosition({0, 0, 0});
            sc->transform().SetLocalScale({1, 1, 1});
            sc->transform().SetSiblingIndex(1);
            selectCard_.Reset(sc);
        }
    }
    StartGame();
    // The click handler captures a handle instead of this, so a click arriving after the manager
    // is destroyed does nothing.
    Handle<GameProgressManager> self(this);
    battlelink::BindClick(timeScaleButton.Get(), [self] {
        if (GameProgressManager* m = self.Get()) m->ToggleTimeScale();
    });
    ShowSpeedIcons();
    battlelink::SetLoadCompleted();
}

void GameProgressManager::StartGame() {
    // The spawner is only activated and initialized here. It starts spawning at the end of
    // BattleRoutine.
    if (SceneObject* sp = spawnEnemyController.Get()) {
        sp->SetActive(true);
        battlelink::InitializeSpawner(sp);
    }
    battlelink::ApplySelectedLevelWeather();
    SetShown(handleView, false);
    SetShown(pauseView, false);
    // Money production stays off through preview and card selection; BattleRoutine turns it on
    // just before the countdown.
    if (GameManager* gm = GameManager::Instance()) gm->ControllerMoneyGenerator(false);
    if (gameObject().activeInHierarchy()) StartRoutine("battle", BattleRoutine());
}

void GameProgressManager::MoveCamera(Vec3 p) {
    if (SceneObject* cam = V_Camera.Get()) cam->transform().SetPosition(p);
}

// Waits add up to 4 s before the figures appear, 0.5 s after the pan right, 1.5 s after the pan
// back and 5 s of countdown, plus the pans and the player's time at the cards. SwitchOffAtEnd can
// stop the routine at any of these waits.
engine::Routine GameProgressManager::BattleRoutine() {
    co_await engine::NextFrame();
    state_ = BattleState::Preview;
    battlelink::PlayBGM(0);
    co_await engine::Wait(4);
    battlelink::CreatePreviews(enemyPreviewController.Get());

    // Pans move by physics-step time and would overshoot; they end exactly on their mark.
    const float step = cameraMoveSpeed > 0 ? cameraMoveSpeed * engine::Time::fixedDeltaTime() : kPanRightX;
    // At speed 10 and a fixed step of 0.02 s each pass moves 0.2. A speed of zero or less uses
    // kPanRightX as the whole step, so the loop still ends. A camera already at the mark skips it.
    while (currentPosition.x < kPanRightX) {
        currentPosition.x = std::min(currentPosition.x + step, kPanRightX);
        MoveCamera(currentPosition);
        co_await engine::NextFixedStep();
    }
    co_await engine::Wait(0.5);

    state_ = BattleState::CardSelection;
    if (battlelink::OpenCardSelection(disableCardIDs)) {
        // The routine only reads and clears this flag; it has to be set from outside the loop for
        // the battle to go on.
        while (!isStartGame)
            co_await engine::NextFrame();
    } else {
        // A scene without a selection screen would wait here for ever; fight with no cards.
        engine::Log::Error("battle: the scene has no card selection; the battle starts without one");
    }
    // Cleared after use, since a flag left true would let another run of the routine pass the
    // selection at once.
    isStartGame = false;
    battlelink::HideCardSelectionView();

    state_ = BattleState::ReturnPan;
    while (currentPosition.x > 0) {
        currentPosition.x -= step;
        MoveCamera(currentPosition);
        co_await engine::NextFixedStep();
    }
    // The loop above may step below zero, for example from 0.1 to -0.1 with a step of 0.2. Writing
    // the saved position removes that remainder and restores all three coordinates.
    MoveCamera(initialPosition);
    currentPosition = initialPosition;
    co_await engine::Wait(1.5);

    // The figures are returned only now, after the camera has come back, so they do not vanish in
    // view during the pan.
    battlelink::DestroyPreviews(enemyPreviewController.Get());
    battlelink::PlayBGM(1);
    SetShown(handleView, true);
    battlelink::AllCardsToEnableState();
    if (GameManager* gm = GameManager::Instance()) gm->ControllerMoneyGenerator(true);
    state_ = BattleState::Countdown;
    co_await engine::Wait(5);

    // Links are emptied before the spawner starts, so none left from earlier share damage in the
    // new waves.
    battlelink::ClearLinkedEnemies();
    state_ = BattleState::Waves;
    battlelink::StartSpawner(spawnEnemyController.Get());
    co_await engine::NextFixedStep();
}

void GameProgressManager::ShowSpeedIcons() {
    SceneObject* b = timeScaleButton.Get();
    if (!b) return;
    // The order of the button's children matters: the first is the normal speed icon, the second
    // the fast one.
    engine::Transform* normal = b->transform().GetChild(0);
    engine::Transform* fast = b->transform().GetChild(1);
    if (normal) normal->gameObject().SetActive(timeScale != 2);
    if (fast) fast->gameObject().SetActive(timeScale == 2);
}

void GameProgressManager::ToggleTimeScale() {
    battlelink::ButtonClickSound();
    // Alternates between 1 and 2: from 1 the sum is 2 and is kept, from 2 it is 3 and wraps to 1.
    timeScale = timeScale + 1 > 2 ? 1 : timeScale + 1;
    ShowSpeedIcons();
    if (GameManager* gm = GameManager::Instance()) {
        // While paused only the remembered speed changes; continuing brings it in.
        if (gm->IsPaused())
            gm->RememberTimeScale(static_cast<float>(timeScale));
        else
            gm->SetTimeScale(static_cast<float>(timeScale));
    }
}

bool GameProgressManager::isPaused() const {
    // When a pause view exists, its own active flag decides, and the GameManager is asked only
    // without one. TogglePause relies on this to choose its direction.
    if (const SceneObject* p = pauseView.Get()) return p->activeSelf();
    const GameManager* gm = GameManager::Instance();
    return gm && gm->IsPaused();
}

void GameProgressManager::PauseGame() {
    if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
    battlelink::ButtonClickSound();
    SetShown(pauseView, true);
}

void GameProgressManager::ContinueGame() {
    // Restores the remembered speed rather than 1, so a speed chosen before or during the pause
    // applies.
    if (GameManager* gm = GameManager::Instance()) gm->RestoreTimeScale();
    battlelink::ButtonClickSound();
    SetShown(pauseView, false);
}

void GameProgressManager::TogglePause() {
    if (isPaused())
        ContinueGame();
    else
        PauseGame();
}

void GameProgressManager::RestartGame() {
    ReturnGameScene(targetLevelName);
}

void GameProgressManager::ReturnGameScene(std::string sceneName) {
    // GameManager outlives the scene, so the speed is reset here; this also lifts a pause, and the
    // next scene does not start frozen or at double speed.
    if (GameManager* gm = GameManager::Instance()) gm->SetTimeScale(1);
    battlelink::ButtonClickSound();
    battlelink::LoadToTargetScene(sceneName);
}

void GameProgressManager::SwitchOffAtEnd() {
    // Stops the battle routine at whichever wait it is in. It would stop the end-of-battle
    // routines too, so callers start those only after this method returns.
    StopAllRoutines();
    if (GameManager* gm = GameManager::Instance()) {
        gm->DisableAllCharacters();
        gm->ControllerMoneyGenerator(false);
    }
    // Generators gone dark after a failure must not let the empty-field check win afterwards.
    battlelink::StopSpawner(spawnEnemyController.Get());
    battlelink::AllCardsToDisableState();
    SetShown(endGame_YC, false);
}

void GameProgressManager::GameFailure() {
    // Shared with GameVictory: whichever end comes first wins, and a repeated or opposite call is
    // ignored.
    if (ended_) return;
    ended_ = true;
    state_ = BattleState::Failure;
    SwitchOffAtEnd();
    SetShown(gameFailureView, true);
    if (SceneObject* t = gameFailureTest.Get()) {
        // Puts the text back where OnCreate found it, by anchored position for an interface
        // element and by world position otherwise.
        auto* rt = failureTextIsRect_ ? t->GetComponent<engine::RectTransform>() : nullptr;
        if (rt)
            rt->SetAnchoredPosition(initialAnchored_GFT);
        else
            t->transform().SetPosition(initialPos_GFT);
    }
    if (gameObject().activeInHierarchy()) StartRoutine("failureButton", ShowFailureButtonLater());
}

engine::Routine GameProgressManager::ShowFailureButtonLater() {
    co_await engine::Wait(kFailureButtonDelay);
    SetShown(gameFailureButton, true);
}

void GameProgressManager::GameVictory() {
    if (ended_) return;
    ended_ = true;
    state_ = BattleState::Victory;
    SwitchOffAtEnd();
    // Kept within 0 to 3, so 5 becomes 3 and -1 becomes 0. It must be stored before RecordVictory,
    // which passes it on.
    victoryStars_ = std::clamp(battlelink::GetLevelStarsNum(), 0, 3);
    SetShown(gameVictoryView, true);
    SetShown(GV_JSCS, true);
    if (gameObject().activeInHierarchy()) StartRoutine("grow", Grow());
    // Recorded now as well as by the panel's button, so quitting on the panel loses nothing.
    RecordVictory();
}

// Scales the panel from 0.5 to 1 at 0.5 per second of game time, so in about one second; a frame
// of 0.02 s adds 0.01. The clamp keeps a long frame from overshooting.
engine::Routine GameProgressManager::Grow() {
    if (SceneObject* v = gameVictoryView.Get()) v->transform().SetLocalScale({0.5f, 0.5f, 1});
    for (;;) {
        co_await engine::NextFrame();
        // The view is looked up again after each wait because it may have been destroyed in
        // between.
        SceneObject* v = gameVictoryView.Get();
        if (!v) co_return;
        Vec3 s = v->transform().localScale();
        const float grow = 0.5f * engine::Time::deltaTime();
        s.x = std::min(s.x + grow, 1.f);
        s.y = std::min(s.y + grow, 1.f);
        s.z = 1;
        v->transform().SetLocalScale(s);
        if (s.x >= 1) break;
    }
    co_await engine::NextFrame();
}

void GameProgressManager::VictoryAndReturn() {
    // Outside a victory the call does nothing. After one, GameVictory has normally recorded
    // already, and recorded_ turns this into a no-op.
    if (state_ != BattleState::Victory) return;
    RecordVictory();
}

void GameProgressManager::RecordVictory() {
    if (recorded_) return;
    // Set before the call, so a nested or later request cannot record the same victory twice.
    recorded_ = true;
    battlelink::RecordLevelVictory(victoryStars_);
}

const char* GameProgressManager::StateLabel() const {
    switch (state_) {
        case BattleState::Victory:
            return "victory";
        case BattleState::Failure:
            return "failure";
        case BattleState::Countdown:
        case BattleState::Waves:
            return "fighting";
        // Covers the preview, card selection and return pan states.
        default:
            return "preparing";
    }
}

void GameProgressManager::Update() {
    // Once the battle has ended the keys are ignored, so the pause view cannot open over the
    // result panel.
    if (ended_) return;
    // Both keys share one condition, so pressing them in the same frame toggles once instead of
    // pausing and continuing. The speed key is handled afterwards and so sees the new pause state.
    if (battlelink::KeyPressed(battlelink::BattleKey::Pause) ||
        battlelink::KeyPressed(battlelink::BattleKey::Menu))
        TogglePause();
    if (battlelink::KeyPressed(battlelink::BattleKey::Speed)) ToggleTimeScale();
}

LW_REGISTER(GameProgressManager) {
    t.Field("targetLevelName", &GameProgressManager::targetLevelName);
    t.Field("V_Camera", &GameProgressManager::V_Camera);
    t.Field("cameraMoveSpeed", &GameProgressManager::cameraMoveSpeed);
    t.Field("handleView", &GameProgressManager::handleView);
    t.Field("pauseView", &GameProgressManager::pauseView);
    t.Field("spawnEnemyController", &GameProgressManager::spawnEnemyController);
    t.Field("enemyPreviewController", &GameProgressManager::enemyPreviewController);
    t.Field("gameFailureView", &GameProgressManager::gameFailureView);
    t.Field("gameFailureTest", &GameProgressManager::gameFailureTest);
    t.Field("gameFailureButton", &GameProgressManager::gameFailureButton);
    t.Field("gameVictoryView", &GameProgressManager::gameVictoryView);
    t.Field("GV_JSCS", &GameProgressManager::GV_JSCS);
    t.Field("endGame_YC", &GameProgressManager::endGame_YC);
    t.Field("timeScaleButton", &GameProgressManager::timeScaleButton);
    t.Field("timeScale", &GameProgressManager::timeScale);
    t.Field("selectCardController", &GameProgressManager::selectCardController);
    t.Field("disableCardIDs", &GameProgressManager::disableCardIDs);
    t.Method("StartGame", &GameProgressManager::StartGame);
    t.Method("PauseGame", &GameProgressManager::PauseGame);
    t.Method("ContinueGame", &GameProgressManager::ContinueGame);
    t.Method("RestartGame", &GameProgressManager::RestartGame);
    t.Method("GameFailure", &GameProgressManager::GameFailure);
    t.Method("GameVictory", &GameProgressManager::GameVictory);
    t.Method("VictoryAndReturn", &GameProgressManager::VictoryAndReturn);
    t.Method("ToggleTimeScale", &GameProgressManager::ToggleTimeScale);
}
