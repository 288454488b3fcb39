/*
 * Shows pooled figures of the selected level's enemies and takes them away again. Loading turns
 * enemy ids into template handles, CreatePreviews places one figure per template at a random row
 * and x, and DestroyPreviews hands the figures back to the pool. Templates must be loaded before
 * CreatePreviews, or nothing appears.
 */
#include "game/battle/enemy_preview_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/data/data_manager.h"

using engine::SceneObject;

void EnemyPreviewManager::Awake() {
    // The two-argument load sets the flag, so a level passed in before Awake is not replaced by
    // the selected one.
    if (!loaded_) LoadPreviewTemplates();
}

void EnemyPreviewManager::LoadPreviewTemplates() {
    auto* dm = DataManagement::DataManager::Instance();
    const LevelDataManagement::LevelData* level = dm ? dm->GetSelectedLevelData() : nullptr;
    if (level) LoadPreviewTemplates(*level, dm->GetEnemyDataList());
}

void EnemyPreviewManager::Add(const std::vector<int>& ids,
                              const std::vector<DataManagement::EnemyData*>& enemies) {
    for (int id : ids) {
        // Ids count from 1: id 3 reads enemies[2]. Zero, negative and too large ids give null and
        // are logged and skipped below.
        const DataManagement::EnemyData* d = (id >= 1 && static_cast<size_t>(id) <= enemies.size())
                                                 ? enemies[static_cast<size_t>(id - 1)]
                                                 : nullptr;
        if (!d || d->priview.empty() || !engine::Templates::Has(d->priview.name)) {
            engine::Log::Warn("ID不存在: %d", id);
            continue;
        }
        previewTemplates.emplace_back(const_cast<SceneObject*>(engine::Templates::Find(d->priview.name)));
    }
}

void EnemyPreviewManager::LoadPreviewTemplates(const LevelDataManagement::LevelData& level,
                                               const std::vector<DataManagement::EnemyData*>& enemies) {
    loaded_ = true;
    // Loading again replaces the earlier templates. An id listed twice, or in both lists, gives
    // two figures.
    previewTemplates.clear();
    Add(level.ordinaryEnemiesIndex, enemies);
    Add(level.specialEnemiesIndex, enemies);
}

void EnemyPreviewManager::CreatePreviews() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || creatBounds_Y.empty()) return;
    for (auto& t : previewTemplates) {
        const int r = engine::Random::Range(0, static_cast<int>(creatBounds_Y.size()));
        float lo = creatBounds_minX + offset, hi = creatBounds_maxX - offset;
        // If the margins cross, the middle is used. Bounds 29 to 36 with offset 0.1 give 29.1 to
        // 35.9; with offset 4 they would give 33 to 32, so x becomes 32.5.
        if (hi < lo) lo = hi = (creatBounds_minX + creatBounds_maxX) / 2;
        const float x = engine::Random::Range(lo, hi);
        SceneObject* fig = pool->GetObject(t.Get());
        if (!fig) continue;
        fig->transform().SetPosition({x, creatBounds_Y[static_cast<size_t>(r)], 0});
        // The row index doubles as sorting order, so figures of higher rows in the list draw over
        // lower ones.
        if (auto* sr = fig->GetComponentInChildren<engine::SpriteRenderer>(true)) sr->sortingOrder = r;
        // A life handle reads empty once its figure is parked, so DestroyPreviews does not push
        // that figure a second time.
        existingPreviewsList.push_back(engine::LifeHandle(fig));
    }
}

void EnemyPreviewManager::DestroyPreviews() {
    ObjectPool* pool = ObjectPool::Instance();
    for (auto& h : existingPreviewsList)
        if (SceneObject* o = h.Get()) {
            if (pool)
                pool->PushObject(o);
            else
                o->SetActive(false);
        }
    existingPreviewsList.clear();
}

LW_REGISTER(EnemyPreviewManager) {
    t.Field("creatBounds_minX", &EnemyPreviewManager::creatBounds_minX);
    t.Field("creatBounds_maxX", &EnemyPreviewManager::creatBounds_maxX);
    t.Field("creatBounds_Y", &EnemyPreviewManager::creatBounds_Y);
    t.Field("offset", &EnemyPreviewManager::offset);
    t.Method("CreatePreviews", &EnemyPreviewManager::CreatePreviews);
    t.Method("DestroyPreviews", &EnemyPreviewManager::DestroyPreviews);
}
