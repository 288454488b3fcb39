/*
 * Runs a battle as the command line would and gives tests the handles to steer it. The constructor
 * parses the options and starts the level, Frame advances it and notes when the run should end,
 * and RunToQuietWaves brings it to the point from which tests set money and send enemies
 * themselves. Random numbers and battle options are shared by the whole program, so each battle
 * seeds the first and resets the second.
 */
#include "tests/game/autoplay/autoplay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/autoplay/battle_cli.h"
#include "game/battle/battle_layers.h"
#include "game/battle/board_layout.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/battle/spawn_enemy_manager.h"
#include "game/economy/money_manager.h"
#include "game/economy/money_templates.h"
#include "game/enemies/enemy.h"

namespace autoplaytest {

LW_REGISTER(TestMoneyMaker) {
    t.Base<CharacterManagement::Character>();
    t.Field("moneyTemplate", &TestMoneyMaker::moneyTemplate);
}

const char* DefineMoneyMakerTemplate() {
    static constexpr const char* kName = "Test_MoneyMaker";
    // The layer and the money template are used below, so both must exist before the prototype is
    // filled in.
    battlelayers::Ensure();
    moneytemplates::Ensure();
    engine::SceneObject* o = engine::Templates::CreatePrototype(kName);
    o->SetTag("Character");
    o->SetLayer(battlelayers::kCharacter);
    o->AddComponent<engine::SpriteRenderer>()->SetSprite("Character_YYXJ");
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {1.6f, 2.2f};
    box->isTrigger = true;
    o->AddComponent<TestMoneyMaker>()->moneyTemplate.name = moneytemplates::kMoney;
    return kName;
}

CommandLineBattle::CommandLineBattle(std::vector<std::string> args, unsigned long long seed) {
    // The data path and the seed come before the start, so the battle finds its own data folder
    // and repeatable random draws.
    engine::Application::SetPersistentDataPath(data.path());
    engine::Random::Seed(seed);
    // Nobody looks: drawing is most of a frame's time.
    if (engine::RenderSystem* rs = engine::RenderSystem::Current()) rs->SetDrawingEnabled(false);
    battlecli::ResetBattleOptions();
    std::vector<char*> argv;
    std::string program = "lanewarden";
    argv.push_back(program.data());
    // By reference: argv points into the strings of args, which live until the constructor
    // returns; a copy would leave dangling pointers.
    for (std::string& a : args)
        argv.push_back(a.data());
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc; ++i)
        EXPECT_TRUE(battlecli::ParseBattleOption(argc, argv.data(), i)) << argv[static_cast<size_t>(i)];
    started = battlecli::StartBattleFromCommandLine();
}

CommandLineBattle::~CommandLineBattle() {
    battlecli::ResetBattleOptions();
}

BattleState CommandLineBattle::state() const {
    const GameProgressManager* g = gpm();
    return g ? g->state() : BattleState::Idle;
}

void CommandLineBattle::Frame() {
    e.Frame(kDt);
    // Once set, ended stays true, whatever later frames say.
    if (battlecli::RunShouldEnd()) ended = true;
}

bool CommandLineBattle::RunToQuietWaves() {
    if (!RunUntil([&] { return state() == BattleState::Waves; }, 3000)) return false;
    SpawnEnemyManager* s = SpawnEnemyManager::Instance();
    if (!s) return false;
    // Stops the spawner, so a test decides which enemies come next.
    s->StopSpawn();
    return true;
}

Enemy* CommandLineBattle::SendEnemy(const char* templateName, int row, float x) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return nullptr;
    engine::SceneObject* obj = pool->GetObject(engine::Templates::Find(templateName));
    if (!obj) return nullptr;
    const engine::Vec2 at{x, boardlayout::RowY(row)};
    obj->transform().SetPosition({at.x, at.y, 0});
    // The body has a position of its own, set along with the transform so the two agree from the
    // start.
    if (auto* rb = obj->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(at);
    auto* en = obj->GetComponent<Enemy>();
    if (!en) return nullptr;
    en->SetSortingOrder(row);
    // Comes last, after place and row are set: a pooled object may carry state from earlier use.
    en->ResetEnemy();
    return en;
}

int CommandLineBattle::Money() const {
    const MoneyManager* m = MoneyManager::Instance();
    // -1 tells a missing manager from having no money.
    return m ? m->AmountOfMoney() : -1;
}

void CommandLineBattle::SetMoney(int amount) {
    if (MoneyManager* m = MoneyManager::Instance()) {
        m->SetAmountOfMoney(amount);
        m->UpdateAmountOfMoney();
    }
}

// Looks for characters among the children of each live cell; one that is not on the field is left
// out.
std::vector<Placed> DefendersOnBoard() {
    std::vector<Placed> out;
    std::vector<CellManager*> cells;
    CellManager::LiveCells(cells);
    for (CellManager* c : cells)
        for (engine::Transform* t : c->transform().children())
            if (auto* ch = t->gameObject().GetComponent<CharacterManagement::Character>();
                ch && ch->IsOnField())
                out.push_back({c->row, c->Cell_X(), ch->CardID()});
    return out;
}

}  // namespace autoplaytest
