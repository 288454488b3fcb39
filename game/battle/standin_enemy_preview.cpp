/*
 * Shows the selected level's enemies as figures at random spots and takes them away again.
 * CreatePreviews asks LevelKinds for the kinds, gets one pooled object per entry and keeps handles
 * to them; DestroyPreviews returns those that still exist and empties the list. A second
 * CreatePreviews adds to the first set, so DestroyPreviews has to come between them to replace it.
 */
#include "game/battle/standin_enemy_preview.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/data/data_manager.h"

namespace {

// The kinds of the selected level, basic kinds first, repeats kept.
void LevelKinds(std::vector<const DataManagement::EnemyData*>& out) {
    // Emptied before the early return, so no selected level means no figures.
    out.clear();
    const auto* dm = DataManagement::DataManager::Instance();
    const auto* level = dm ? dm->GetSelectedLevelData() : nullptr;
    if (!level) return;
    for (const auto* list : {&level->ordinaryEnemiesIndex, &level->specialEnemiesIndex})
        for (int id : *list)
            if (const auto* e = dm->GetEnemiesDataDic().Find(id)) out.push_back(e);
}

}  // namespace

void StandinEnemyPreview::CreatePreviews() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || creatBounds_Y.empty()) return;
    std::vector<const DataManagement::EnemyData*> kinds;
    LevelKinds(kinds);
    engine::SpriteLibrary* art = engine::SpriteLibrary::Current();
    for (const auto* kind : kinds) {
        // A kind without a registered preview borrows the shared figureTemplate, which then needs
        // a sprite set below.
        const bool own = engine::Templates::Has(kind->priview.name);
        engine::SceneObject* fig = pool->GetObject(own ? kind->priview : figureTemplate);
        if (!fig) continue;
        // The index serves twice: with creatBounds_Y {3, 1, -1}, r = 2 puts the figure at y -1
        // with sorting order 2.
        const int r = engine::Random::Range(0, static_cast<int>(creatBounds_Y.size()));
        // Bounds of -4 and 4 with offset 1 give an x between -3 and 3.
        const float x = engine::Random::Range(creatBounds_minX + offset, creatBounds_maxX - offset);
        fig->transform().SetPosition({x, creatBounds_Y[static_cast<size_t>(r)], 0});
        if (auto* sr = fig->GetComponentInChildren<engine::SpriteRenderer>()) {
            sr->sortingOrder = r;
            if (!own)
                sr->SetSprite(art && art->Has(kind->template_.name) ? kind->template_.name : "Enemy_MD");
        }
        existingPreviewsList.push_back(engine::LifeHandle(fig));
    }
}

void StandinEnemyPreview::DestroyPreviews() {
    if (ObjectPool* pool = ObjectPool::Instance())
        for (auto& h : existingPreviewsList)
            if (engine::SceneObject* o = h.Get()) pool->PushObject(o);
    existingPreviewsList.clear();
}

// Figures that are gone or inactive are not counted, so this can be less than the list's length.
int StandinEnemyPreview::shownCount() const {
    int n = 0;
    for (auto& h : existingPreviewsList)
        if (const engine::SceneObject* o = h.Get(); o && o->activeInHierarchy()) ++n;
    return n;
}

LW_REGISTER(StandinEnemyPreview) {
    t.Field("creatBounds_minX", &StandinEnemyPreview::creatBounds_minX);
    t.Field("creatBounds_maxX", &StandinEnemyPreview::creatBounds_maxX);
    t.Field("creatBounds_Y", &StandinEnemyPreview::creatBounds_Y);
    t.Field("offset", &StandinEnemyPreview::offset);
    t.Field("figureTemplate", &StandinEnemyPreview::figureTemplate);
    t.Method("CreatePreviews", &StandinEnemyPreview::CreatePreviews);
    t.Method("DestroyPreviews", &StandinEnemyPreview::DestroyPreviews);
}
