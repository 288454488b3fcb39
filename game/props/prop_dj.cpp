/*
 * Runs a random box from placement to removal. Initialize starts Opening, which waits, draws an
 * outcome, has Open hand out the gift, then frees the cell and shows the open box before parking
 * it. Money, defenders and enemies all come from the object pool, so each is positioned and set up
 * here after it is fetched. Defenders are looked up in charactersDataDic, which OnCreate fills.
 */
#include "game/props/prop_dj.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/resources.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/characters/character.h"
#include "game/data/card_data_config.h"
#include "game/economy/money.h"
#include "game/enemies/enemy.h"

namespace PropManagement {

void Prop_DJ::OnCreate() {
    Prop::OnCreate();
    charactersDataDic.clear();
    if (cardDataConfig.empty()) return;
    auto* config = engine::Resources::Load<CardManagement::CardDataConfig>(cardDataConfig);
    if (!config) return;
    // The map is given addresses of records inside the loaded configuration, so that resource must
    // stay loaded and its list unchanged while the box uses them.
    for (CardManagement::CharacterData& c : config->charactersData)
        charactersDataDic.Add(c.id, &c);
}

void Prop_DJ::ShowState(size_t index) {
    if (index < sprites.size()) ShowSprite(sprites[index]);
}

void Prop_DJ::Initialize() {
    StopAllRoutines();
    ShowState(0);
    CellManager* cell = Cell();
    if (!cell) {
        // A box outside a cell has nowhere to put its gift, so it is parked at once and never
        // opens.
        DestroyProp();
        return;
    }
    // The routine holds a handle, not a bare pointer, because the cell may be gone after the wait;
    // the box then opens without giving anything.
    StartRoutine("Opening", Opening(engine::Handle<CellManager>(cell)));
}

void Prop_DJ::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    ShowState(0);
}

engine::Routine Prop_DJ::Opening(engine::Handle<CellManager> cell) {
    co_await engine::Wait(kOpenDelay);
    // kOutcomes is the number of outcomes, so the draw gives 0, 1 or 2.
    const int outcome = engine::Random::Range(0, static_cast<int>(kOutcomes));
    if (CellManager* c = cell.Get()) Open(outcome, *c);
    // This follows Open so that a defender is already a child of the cell when the box leaves and
    // the cell is never empty in between. After money or an enemy, the cell is free while the open
    // box is still showing.
    LeaveCell();
    ShowState(1);
    co_await engine::Wait(kShowOpenTime);
    DestroyProp();
}

void Prop_DJ::Open(int outcome, CellManager& cell) {
    switch (outcome) {
        case kMoney:
            GiveMoney();
            break;
        case kCharacter:
            GiveCharacter(cell);
            break;
        case kEnemy:
            GiveEnemy(cell);
            break;
        default:
            break;
    }
}

void Prop_DJ::GiveMoney() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    const engine::Vec3 at = transform().position();
    for (int i = 0; i < kMoneyCount; ++i) {
        engine::SceneObject* o = pool->GetObject(moneyTemplate);
        // If the pool has nothing to give, the payout stops short and the coins already dropped
        // stay.
        if (!o) return;
        o->transform().SetPosition(at);
        // Transform and body are both moved, so they agree on the position before the fall starts.
        if (auto* rb = o->GetComponent<engine::Rigidbody2D>()) rb->SetPosition({at.x, at.y});
        if (auto* m = o->GetComponent<Money>()) m->StartFall();
    }
}

void Prop_DJ::GiveCharacter(CellManager& cell) {
    if (characterIDs.empty()) return;
    const int id =
        characterIDs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characterIDs.size())))];
    const CardManagement::CharacterData* data = charactersDataDic.Find(id);
    ObjectPool* pool = ObjectPool::Instance();
    if (!data || !pool) return;  // an id the configuration does not know gives nothing
    engine::SceneObject* o = pool->GetObject(data->template_);
    if (!o) return;
    auto* ch = o->GetComponent<CharacterManagement::Character>();
    if (!ch) {
        // An object without the expected component goes back to the pool; otherwise it would stay
        // out with nobody using it.
        pool->PushObject(o);
        return;
    }
    o->transform().SetParent(&cell.transform(), false);
    o->transform().SetLocalPosition({0, 0, 0});
    ch->SetDSIndex(cell.DSIndex());
    // The reach grows with the cell's Cell_X: a value of 4 gives a ray of 12.
    ch->SetRayLength(3.f * static_cast<float>(cell.Cell_X()));
    ch->SetSortingOrder(cell.LayerIndex());
    // Without variants the defender keeps the skill of its last use.
    if (data->skillNum > 0) ch->SetIndex(engine::Random::Range(0, data->skillNum), data->skillNum, id);
}

void Prop_DJ::GiveEnemy(CellManager& cell) {
    if (enemiesTemplates.empty()) return;
    const engine::TemplateRef& tmpl = enemiesTemplates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(enemiesTemplates.size())))];
    ObjectPool* pool = ObjectPool::Instance();
    engine::SceneObject* o = pool ? pool->GetObject(tmpl) : nullptr;
    if (!o) return;
    auto* enemy = o->GetComponent<Enemy>();
    if (!enemy) {
        pool->PushObject(o);
        return;
    }
    enemy->SetIsSwpanFallingObjects(true);
    const engine::Vec3 at = cell.transform().position();
    // Only x and y come from the cell and z is set to 0. Unlike the defender, the enemy is not
    // made a child of the cell, so it does not occupy it.
    o->transform().SetPosition({at.x, at.y, 0});
    if (auto* rb = o->GetComponent<engine::Rigidbody2D>()) rb->SetPosition({at.x, at.y});
    enemy->SetSortingOrder(cell.LayerIndex());
    enemy->ResetEnemy();
    // The reset puts it on the ground level; it appears on the level of the cell it came from.
    enemy->SetDSIndex(cell.DSIndex());
}

LW_REGISTER(Prop_DJ) {
    t.Base<Prop>();
    t.Field("sprites", &Prop_DJ::sprites);
    t.Field("moneyTemplate", &Prop_DJ::moneyTemplate);
    t.Field("cardDataConfig", &Prop_DJ::cardDataConfig);
    t.Field("characterIDs", &Prop_DJ::characterIDs);
    t.Field("enemiesTemplates", &Prop_DJ::enemiesTemplates);
}

}  // namespace PropManagement
