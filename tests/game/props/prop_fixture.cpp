/*
 * Builds the board on which the prop tests run: a row of cells, an object pool, walker templates
 * and a card for a dummy defender. Props and defenders go through the game's own placement code,
 * and walkers come from the pool, so the tests see the same reuse of objects as a battle. SetUp
 * defines the templates first, since later calls look them up by name.
 */
#include "tests/game/props/prop_fixture.h"

#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/placement.h"
#include "game/characters/character_dummy.h"
#include "game/characters/defender_templates.h"
#include "game/data/card_data_config.h"
#include "game/economy/money_templates.h"
#include "game/enemies/enemy.h"
#include "game/ui/marker_components.h"

using namespace engine;

namespace proptest {
namespace {

// The body is kinematic and without gravity, so physics does not pull the walker off its row. The
// exempt kind differs only in carrying the IgnoreBSJ marker.
void DefineWalker(const char* name, bool exempt) {
    SceneObject* o = Templates::CreatePrototype(name);
    o->SetTag("Enemy");
    o->SetLayer(battlelayers::kEnemy);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {1.2f, 2.2f};
    box->isTrigger = true;
    o->AddComponent<SpriteRenderer>()->SetSprite("Enemy_MD");
    auto* en = o->AddComponent<Enemy>();
    en->HP = 200;
    en->initialMoveSpeed = kWalkerSpeed;
    if (exempt) o->AddComponent<IgnoreBSJ>();
}

}  // namespace

void PropBoard::SetUp() {
    // A fixed seed makes random choices repeat from run to run.
    Random::Seed(4242);
    battlelayers::Ensure();
    defendertemplates::Ensure();
    moneytemplates::Ensure();
    DefineWalker(kWalker, false);
    DefineWalker(kExemptWalker, true);
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    for (int i = 0; i < kCells; ++i) {
        SceneObject* o = CreateObject("Cell");
        o->SetLayer(battlelayers::kPlaceCell);
        // Cells are three units wide and three apart, so they touch without overlapping: cell 2 is
        // centred on x = 6 and covers 4.5 to 7.5.
        o->transform().SetPosition({3.f * static_cast<float>(i), 0, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {3, 3};
        box->isTrigger = true;
        auto* cell = o->AddComponent<CellManager>();
        cell->row = 0;
        cell->cell_X = i;
        cell->dsIndex = i == kCells - 1 ? 1 : 0;  // the last cell is on the upper level
        cell->displayLayerIndex = 4;
        cells.push_back(cell);
    }
    defender.id = 100;
    defender.skillIndex = 1;
    defender.skillNum = 2;
    defender.template_.name = defendertemplates::kDummy;
    defender.priview.name = defendertemplates::kDummyPreview;
    // Lets the new board go through one update before the test body starts.
    e.Frame(kFrame);
}

void PropBoard::Step(float seconds) {
    // Rounds to the nearest frame. With a frame of 1/60, 0.35 seconds is 21 frames, and a quotient
    // just under 21 would be cut to 20 without the added half.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    Frames(n);
}

void PropBoard::Frames(int n) {
    for (int i = 0; i < n; ++i)
        e.Frame(kFrame);
}

const CardManagement::PropData& PropBoard::Card(const std::string& tmpl) {
    // Static because the function returns a reference: the empty card for a missing config or
    // unknown name has to outlive the call.
    static const CardManagement::PropData kNone;
    auto* config = Resources::Load<CardManagement::CardDataConfig>("DataConfig/CardDataConfig");
    if (!config) return kNone;
    for (const auto& p : config->propsData)
        if (p.template_.name == tmpl) return p;
    return kNone;
}

SceneObject* PropBoard::Place(const CardManagement::CardData& data, CellManager& cell) {
    // The count before placing is also the index of the child added next: with one child present,
    // the new one is at index 1.
    const int before = cell.transform().childCount();
    const auto r = CardManagement::placement::Place(data, cell, false, nullptr);
    if (r != CardManagement::placement::Result::Placed) return nullptr;
    // The newest child, or (for a prop that left its cell at once) the newest of its kind.
    if (cell.transform().childCount() > before) return &cell.transform().GetChild(before)->gameObject();
    // Without a new child in the cell, the object is looked up by the name the pool's copies
    // carry.
    return FindObject(data.template_.name + "(Clone)");
}

CharacterManagement::Character_Dummy* PropBoard::PlaceDefender(CellManager& cell) {
    SceneObject* o = Place(defender, cell);
    return o ? o->GetComponent<CharacterManagement::Character_Dummy>() : nullptr;
}

Enemy* PropBoard::SpawnWalker(Vec2 at, const char* tmpl) {
    SceneObject* o = pool->GetObject(Templates::Find(tmpl));
    if (!o) return nullptr;
    o->transform().SetPosition({at.x, at.y, 0});
    // The body is moved along with the transform, so that both agree on the position from the
    // first frame.
    if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetPosition(at);
    auto* en = o->GetComponent<Enemy>();
    en->SetSortingOrder(0);
    // A walker from the pool may have lived before, so its state is reset after it has been
    // placed.
    en->ResetEnemy();
    return en;
}

bool PropBoard::OnField(const SceneObject& o) {
    // Both conditions must hold: the object and its parents are active, and the pool does not hold
    // it.
    return o.activeInHierarchy() && !ObjectPool::IsParked(&o);
}

int PropBoard::Children(int cell) const {
    return Cell(cell).transform().childCount();
}

}  // namespace proptest
