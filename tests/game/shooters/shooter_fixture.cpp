#include "tests/game/shooters/shooter_fixture.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/object_pool.h"
#include "game/characters/character_jk.h"
#include "game/characters/character_zz.h"
#include "game/projectiles/bullet_of_jk_0.h"
#include "game/projectiles/bullet_of_zz_0.h"
#include "game/projectiles/bullet_of_zz_1.h"
#include "game/projectiles/bullet_of_zz_2.h"
#include "game/projectiles/hit_targets.h"

using namespace engine;

namespace shootertest {

namespace {
void InstallOps() {
    hittargets::EnemyOps e;
    e.has = [](const SceneObject& o) { return o.GetComponent<TestFoe>() != nullptr; };
    e.dsIndex = [](const SceneObject&) { return 0; };
    e.turned = [](const SceneObject&) { return false; };
    e.damage = [](SceneObject& o, int d, bool) {
        auto* t = o.GetComponent<TestFoe>();
        t->hp -= d;
        ++t->hits;
        t->lastDamage = d;
    };
    hittargets::InstallEnemy(e);
}

template <class B>
void Bullet(const char* name, int kind) {
    SceneObject* root = Templates::CreatePrototype(name);
    root->SetTag("BulletOfCharacter");
    root->SetLayer(battlelayers::kBulletOfCharacter);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    auto* c = root->AddComponent<CircleCollider2D>();
    c->radius = 0.3f;
    c->isTrigger = true;
    root->AddComponent<B>();
    root->AddComponent<ShotProbe>()->kind = kind;
}

template <class S>
S* ShooterTemplate(const char* name) {
    SceneObject* root = Templates::CreatePrototype(name);
    root->SetTag("Character");
    root->SetLayer(battlelayers::kCharacter);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    root->AddComponent<BoxCollider2D>()->size = {1.5f, 2};
    SceneObject* shoot = CreateObject("ShootPoint", &root->transform());
    shoot->transform().SetLocalPosition({0.8f, 0.3f, 0});
    SceneObject* start = CreateObject("StartPoint", &root->transform());
    start->transform().SetLocalPosition({0.8f, 0, 0});
    auto* s = root->AddComponent<S>();
    s->shootPoint.Reset(shoot);
    s->startPoint.Reset(start);
    s->enableHitMask = 1 << battlelayers::kEnemy;
    s->initialRayLength = 30;
    return s;
}
}  // namespace

void EnsureTemplates() {
    if (Templates::Has("T_ZZ")) return;
    Bullet<BulletManagement::BulletOfZZ_0>("T_ZZ_0", 0);
    Bullet<BulletManagement::BulletOfZZ_1>("T_ZZ_1", 1);
    Bullet<BulletManagement::BulletOfZZ_2>("T_ZZ_2", 2);
    Bullet<BulletManagement::BulletOfJK_0>("T_JK_0", 3);
    auto* zz = ShooterTemplate<CharacterManagement::Character_ZZ>("T_ZZ");
    zz->bulletTemplates = {{"T_ZZ_0"}, {"T_ZZ_1"}, {"T_ZZ_2"}};
    auto* jk = ShooterTemplate<CharacterManagement::Character_JK>("T_JK");
    jk->bulletTemplates = {{"T_JK_0"}};
    SceneObject* fog = CreateObject("FogArea", &jk->transform());
    jk->fogArea.Reset(fog);
}

World::World() : e(std::make_unique<Engine>()) {
    Random::Seed(7);
    Time::SetTimeScale(1);
    battlelayers::Ensure();
    InstallOps();
    EnsureTemplates();
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    ShotProbe::fired = {};
}

World::~World() { e.reset(); }

SceneObject* World::Foe(Vec3 at) {
    SceneObject* o = CreateObject("Foe");
    o->SetTag("Enemy");
    o->SetLayer(battlelayers::kEnemy);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    o->AddComponent<BoxCollider2D>()->size = {1, 2};
    o->AddComponent<TestFoe>();
    return o;
}

SceneObject* World::Shooter(const char* name, Vec3 at, int skill) {
    SceneObject* o = pool->GetObject(name);
    o->transform().SetPosition(at);
    auto* c = o->GetComponent<CharacterManagement::Character>();
    c->SetIndex(skill, 3, 100);
    return o;
}

LW_REGISTER(ShotProbe) {}
LW_REGISTER(TestFoe) {}

}  // namespace shootertest
