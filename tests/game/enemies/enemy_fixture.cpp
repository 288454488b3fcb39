/*
 * Builds the field the enemy tests run on. SetUp seeds the random source, readies the battle
 * layers and makes the pool before the first frame, and the spawn helpers need that pool. Time
 * passes only when a test calls Step or Frames.
 */
#include "tests/game/enemies/enemy_fixture.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"

namespace enemytest {

void EnemyField::SetUp() {
    engine::Random::Seed(1234);
    battlelayers::Ensure();
    pool = engine::CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    e.Frame(kFrame);
}

void EnemyField::Step(float seconds) {
    // Rounds to the nearest frame, because plain truncation could turn 0.2 s, 12 frames, into 11.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i)
        e.Frame(kFrame);
}

void EnemyField::Frames(int n) {
    for (int i = 0; i < n; ++i)
        e.Frame(kFrame);
}

Enemy* EnemyField::SpawnEnemy(const std::string& templateName, engine::Vec2 at, int row) {
    engine::SceneObject* obj = pool->GetObject(engine::Templates::Find(templateName));
    if (!obj) return nullptr;
    obj->transform().SetPosition({at.x, at.y, 0});
    // The body gets the position as well as the transform, so physics and scene agree from the
    // start.
    if (auto* rb = obj->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(at);
    auto* en = obj->GetComponent<Enemy>();
    if (!en) return nullptr;
    en->SetSortingOrder(row);
    en->ResetEnemy();
    return en;
}

Blocker* EnemyField::PlaceBlocker(engine::Vec2 at) {
    engine::SceneObject* o = engine::CreateObject("Blocker");
    o->SetTag("Character");
    o->SetLayer(battlelayers::kCharacter);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {2, 2};
    return o->AddComponent<Blocker>();
}

float EnemyField::X(const Enemy* en) const {
    return en->transform().position().x;
}

}  // namespace enemytest
