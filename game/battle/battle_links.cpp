/*
 * Gives the battle code one set of free functions through which it reaches the spawner, cards,
 * sound, economy, units, input and player data without including their headers. Most functions
 * find a singleton or a component, and do nothing or return a neutral value when it is not there,
 * so callers need no checks of their own. Functions that act on a given object often return a bool
 * that tells whether it was of the right kind. The one piece of state kept here is the autostart
 * flag; everything else lives in the managers.
 */
#include "game/battle/battle_links.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/art/sprite.h"
#include "engine/ui/button.h"
#include "game/battle/cell_manager.h"
#include "game/battle/enemies_manager.h"
#include "game/battle/enemy_preview_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/cards/select_card_button.h"
#include "game/cards/select_card_manager.h"
#include "game/characters/character.h"
#include "game/data/data_manager.h"
#include "game/economy/money.h"
#include "game/economy/money_manager.h"
#include "game/economy/power_manager.h"
#include "game/economy/random_spawn_money.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_xaf.h"
#include "game/frontend/scene_load_manager.h"
#include "game/projectiles/direct_bullet.h"
#include "game/projectiles/scatter_bullet.h"
#include "game/projectiles/track_bullet.h"
#include "game/sound/sound_bgm.h"
#include "game/sound/sound_manager.h"
#include "game/ui/marker_components.h"

using CharacterManagement::Character;
using engine::SceneObject;

namespace battlelink {
namespace {

// Stays as set across scene loads until the next SetAutoStart, so a card selection opened later in
// the same run starts by itself too.
bool g_autoStart = false;

// Accepts a null object, so a caller has a single null test for both a missing object and a
// missing component.
template <class T>
T* On(SceneObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Walks the active scene (rare calls only: the end of a battle, the report).
template <class F>
void ForEachActiveObject(F&& f) {
    engine::Engine* e = engine::Engine::current();
    if (!e || !e->scenes().activeScene()) return;
    struct Walk {
        static void Visit(SceneObject& o, F& fn) {
            // An inactive object ends the walk for its whole subtree. Otherwise a parent is
            // visited before its children, and the child count is read again at each step because
            // the visit may change it.
            if (!o.activeInHierarchy()) return;
            fn(o);
            for (size_t i = 0; i < o.transform().children().size(); ++i)
                Visit(o.transform().children()[i]->gameObject(), fn);
        }
    };
    // Indexed: what a visit does may add roots (a pickup flying to the counter).
    auto& roots = e->scenes().activeScene()->roots();
    for (size_t i = 0; i < roots.size(); ++i)
        Walk::Visit(roots[i]->gameObject(), f);
}

// A unit or projectile already back in the pool, or on its way out, is left alone.
bool Gone(const SceneObject& obj) {
    // Covers three cases: switched off, being destroyed, or parked in the pool. The destroy
    // functions below ask this first, so a second contact in the same step does not destroy a unit
    // or projectile twice.
    return !obj.activeInHierarchy() || obj.isDestroying() || ObjectPool::IsParked(&obj);
}

}  // namespace

// ---------------------------------------------------------------- flow

void InitializeSpawner(SceneObject* spawner) {
    if (auto* s = On<SpawnEnemyManager>(spawner)) s->InitializeLevelData();
}

void StartSpawner(SceneObject* spawner) {
    if (auto* s = On<SpawnEnemyManager>(spawner)) s->StartSpawnEnemy();
}

void StopSpawner(SceneObject* spawner) {
    if (auto* s = On<SpawnEnemyManager>(spawner)) s->StopSpawn();
}

void CreatePreviews(SceneObject* previewController) {
    if (auto* p = On<EnemyPreviewManager>(previewController)) p->CreatePreviews();
}

void DestroyPreviews(SceneObject* previewController) {
    if (auto* p = On<EnemyPreviewManager>(previewController)) p->DestroyPreviews();
}

void ClearLinkedEnemies() {
    if (EnemiesManager* m = EnemiesManager::Instance()) m->ClearLinkedObjects();
}

namespace {
// --autostart: the stored selection if the screen put one in the bar, else the first
// unlocked cards that fit, then "Start" as the player would press it.
void AutoStartSelection(CardManagement::SelectCardManager& m) {
    // A selection that is already in the bar is left as it is.
    if (m.selectedCount() == 0)
        for (const auto* list : {&m.CharacterButtons(), &m.PropButtons()})
            for (const auto& h : *list) {
                // The free slot is asked for again before each card, as the previous move may have
                // taken one. With no slot left, the break ends only the current list; the prop
                // list then asks once more and stops at its first entry if the bar is still full.
                const int slot = m.FreeSlotIndex();
                if (slot < 0) break;
                if (CardManagement::CardButton* b = h.Get(); b && !b->IsDisabled()) b->MoveCard(slot);
            }
    m.StartGame();
}
}  // namespace

// False means there is no card selection in the scene, so the caller must carry on without one.
// The autostart comes after UpdateCardsShow, since it passes over disabled buttons and so needs
// the disabled IDs applied first.
bool OpenCardSelection(const std::vector<int>& disableCardIDs) {
    if (auto* m = CardManagement::SelectCardManager::Instance()) {
        m->UpdateCardsShow(disableCardIDs);
        if (g_autoStart) AutoStartSelection(*m);
        return true;
    }
    return false;
}

void HideCardSelectionView() {
    if (auto* m = CardManagement::SelectCardManager::Instance())
        if (SceneObject* v = m->selectingCardView.Get()) v->SetActive(false);
}

void AllCardsToEnableState() {
    if (auto* m = CardManagement::SelectCardManager::Instance()) m->AllCardsToEnableState();
}

void AllCardsToDisableState() {
    if (auto* m = CardManagement::SelectCardManager::Instance()) m->AllCardsToDisableState();
}

void SetAutoStart(bool on) {
    g_autoStart = on;
}
bool AutoStart() {
    return g_autoStart;
}

// Weather comes with its own subsystem; until then every level is fought in clear daylight.
void ApplySelectedLevelWeather() {}

void PlayBGM(int index) {
    if (auto* bgm = SoundManagement::Sound_BGM::Instance()) bgm->PlayTargetBGM(index);
}

void ButtonClickSound() {
    if (SoundManager* s = SoundManager::Instance()) s->ButtonClickClip();
}

// False covers both a missing load manager and a load that the manager refused.
bool LoadToTargetScene(const std::string& sceneName) {
    SceneLoadManager* l = SceneLoadManager::Instance();
    return l && l->LoadToTargetScene(sceneName);
}

void SetLoadCompleted() {
    if (SceneLoadManager* l = SceneLoadManager::Instance()) l->SetIsLoadCompleted(true);
}

// ---------------------------------------------------------------- economy

void SetMoneyProducers(bool on) {
    RandomSpawnMoney::SwitchAll(on);
}

void CollectAllMoney() {
    ForEachActiveObject([](SceneObject& o) {
        // Pickups already collected are skipped, so money still on its way to the counter is not
        // collected a second time.
        if (auto* m = o.GetComponent<::Money>(); m && !m->isCollected()) m->CollectItem();
    });
}

int Money() {
    const MoneyManager* m = MoneyManager::Instance();
    return m ? m->AmountOfMoney() : 0;
}

void GeneratorPower(std::vector<int>& out) {
    // Cleared first, so without a power manager the caller gets an empty list and not the values
    // of an earlier call.
    out.clear();
    if (const PowerManager* p = PowerManager::Instance()) out = p->currentPower();
}

int GetLevelStarsNum() {
    const PowerManager* p = PowerManager::Instance();
    return p ? p->GetLevelStarsNum() : 0;
}

// ---------------------------------------------------------------- units

void DisableAllDefenders() {
    ForEachActiveObject([](SceneObject& o) {
        // Defenders whose component is already disabled are passed over, and so are those on
        // inactive objects.
        if (auto* c = o.GetComponent<Character>(); c && c->isActiveAndEnabled()) c->TransitionToDisable();
    });
}

int WavesSent() {
    const SpawnEnemyManager* s = SpawnEnemyManager::Instance();
    return s ? s->wavesSent() : 0;
}

int EnemiesAlive() {
    int n = 0;
    ForEachActiveObject([&n](SceneObject& o) {
        // Both the tag and the Enemy component are required; an object with just one of them, such
        // as a tagged child part, does not add to the count.
        if (o.CompareTag("Enemy") && o.GetComponent<Enemy>()) ++n;
    });
    return n;
}

int DefendersOnBoard() {
    // Counts through the cells instead of walking the scene: a defender counts while it is an
    // active direct child of a live cell and has the tag. One that has no cell as its parent is
    // left out, and a cell with two such children adds 2.
    std::vector<CellManager*> cells;
    CellManager::LiveCells(cells);
    int n = 0;
    for (CellManager* c : cells)
        for (engine::Transform* ch : c->transform().children())
            if (ch->gameObject().activeInHierarchy() && ch->gameObject().CompareTag("Character")) ++n;
    return n;
}

bool HasDisableTrackMark(const SceneObject& obj) {
    return obj.GetComponent<Mark_Disable_Track>() != nullptr;
}

// Only x and y of the target are passed on. False tells the caller that the object is no defender,
// with nothing moved.
bool MoveDefenderTo(SceneObject& obj, engine::Vec3 target) {
    auto* c = obj.GetComponent<Character>();
    if (!c) return false;
    c->MoveToTargetPoint(target.xy());
    return true;
}

bool MoveEnemyTo(SceneObject& obj, engine::Vec3 target) {
    auto* e = obj.GetComponent<Enemy>();
    if (!e) return false;
    e->MoveToTargetPoint(target.xy());
    return true;
}

bool HasEnemy(const SceneObject& obj) {
    return obj.GetComponent<Enemy>() != nullptr;
}
bool HasDefender(const SceneObject& obj) {
    return obj.GetComponent<Character>() != nullptr;
}

bool SetEnemyDSIndex(SceneObject& obj, int dsIndex) {
    auto* e = obj.GetComponent<Enemy>();
    if (!e) return false;
    e->SetDSIndex(dsIndex);
    return true;
}

// Tries the direct bullet, then the scatter bullet. dsIndex is written only when the result is
// true, so callers must test the result before using it. Track bullets are not among the stoppable
// ones and give false.
bool StoppableBulletDSIndex(const SceneObject& obj, int& dsIndex) {
    if (const auto* d = obj.GetComponent<BulletManagement::DirectBullet>()) {
        dsIndex = d->DSIndex();
        return true;
    }
    if (const auto* s = obj.GetComponent<BulletManagement::ScatterBullet>()) {
        dsIndex = s->DSIndex();
        return true;
    }
    return false;
}

// Handles the same two kinds as StoppableBulletDSIndex; a track bullet passes through here
// unchanged.
void DestroyStoppableBullet(SceneObject& obj) {
    if (Gone(obj)) return;
    if (auto* d = obj.GetComponent<BulletManagement::DirectBullet>())
        d->DestroyBullet();
    else if (auto* s = obj.GetComponent<BulletManagement::ScatterBullet>())
        s->DestroyBullet();
}

// No enemy fires a projectile of its own yet, so nothing on the enemies' side answers here.
bool EnemyBulletDSIndex(const SceneObject&, int&) {
    return false;
}

void DestroyEnemyBullet(SceneObject&) {}

// At most one branch runs, with the defender tested first. An object that is neither is left
// alone.
void DestroyUnitAtBoundary(SceneObject& obj) {
    if (Gone(obj)) return;
    if (auto* c = obj.GetComponent<Character>())
        c->DestroyCharacter();
    else if (auto* e = obj.GetComponent<Enemy>())
        e->DestroyEnemy();
}

// Unlike DestroyStoppableBullet this also ends track bullets, so all three kinds are removed at
// the edge of the field.
void DestroyBulletsAtBoundary(SceneObject& obj) {
    if (Gone(obj)) return;
    if (auto* d = obj.GetComponent<BulletManagement::DirectBullet>())
        d->DestroyBullet();
    else if (auto* s = obj.GetComponent<BulletManagement::ScatterBullet>())
        s->DestroyBullet();
    else if (auto* t = obj.GetComponent<BulletManagement::TrackBullet>())
        t->DestroyBullet();
}

// True only for the call that does the adjustment. False means either that the object has no
// Enemy_XAF or that it was adjusted before. The flag is set ahead of AdjustPosition, so a repeated
// call made during the move is turned away as well.
bool AdjustOnce(SceneObject& obj, engine::Vec3 target) {
    if (auto* x = obj.GetComponent<Enemy_XAF>()) {
        if (x->IsAdjust()) return false;
        x->SetIsAdjust(true);
        x->AdjustPosition(target);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- engine facilities

void BindClick(SceneObject* button, std::function<void()> onClick) {
    // Adds to the listeners already on the button and replaces none, so binding twice makes one
    // click run the action twice. Without a Button component the callback is dropped.
    if (auto* b = On<engine::Button>(button)) b->onClick.AddListener(std::move(onClick));
}

// GetKeyDown reports the press itself, not a key being held, so holding the key does not repeat
// the action.
bool KeyPressed(BattleKey key) {
    switch (key) {
        case BattleKey::Pause:
            return engine::Input::GetKeyDown(engine::Key::Space);
        case BattleKey::Speed:
            return engine::Input::GetKeyDown(engine::Key::F);
        case BattleKey::Menu:
            return engine::Input::GetKeyDown(engine::Key::Escape);
    }
    return false;
}

// ---------------------------------------------------------------- data

void RecordLevelVictory(int stars) {
    auto* dm = DataManagement::DataManager::Instance();
    if (!dm || !dm->IsReady()) return;
    // Both levels are read before anything is changed, so the comparison uses the state in which
    // the battle was won. With the highest level at 5, winning 5 moves it to 6, while replaying 3
    // only updates the stars. UpdatePlayerData comes last, after both changes.
    const int highest = dm->GetCurrentGameLevel();
    const int won = dm->currentLevelIndex;
    dm->UpdateSelectedLevelStarsNum(stars);
    if (won == highest) dm->SetSelectedGameLevelIndex(won + 1);
    dm->UpdatePlayerData();
}

void SavePlayerDataAtQuit() {
    auto* dm = DataManagement::DataManager::Instance();
    // Data that is not ready is not written, so quitting before it has loaded leaves the saved
    // file untouched by this call.
    if (!dm || !dm->IsReady()) return;
    dm->SavePlayerData(dm->playerData,
                       DataManagement::DataStore::PathCombine(DataManagement::DataStore::filePath));
}

}  // namespace battlelink
