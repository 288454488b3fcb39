/*
 * Builds in code the projectiles, shooters and enemies that the shooter tests use, so that their
 * numbers do not hang on shipped assets. Creating a World starts an engine, fixes the random seed,
 * routes the game's enemy calls to TestFoe, registers the templates and makes the pool. Foe and
 * Shooter then put objects on the field. Launches are counted by the ShotProbe on each bullet
 * template, and damage ends up in the TestFoe counters.
 */
#include "tests/game/shooters/shooter_fixture.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/battle/object_pool.h"
#include "game/characters/character_bb.h"
#include "game/characters/character_hd.h"
#include "game/characters/character_jk.h"
#include "game/characters/character_lxs.h"
#include "game/characters/character_xc.h"
#include "game/characters/character_ys.h"
#include "game/characters/character_zz.h"
#include "game/projectiles/bullet_of_hd_0.h"
#include "game/projectiles/bullet_of_hd_1.h"
#include "game/projectiles/bullet_of_jk_0.h"
#include "game/projectiles/bullet_of_lxs_0.h"
#include "game/projectiles/bullet_of_lxs_1.h"
#include "game/projectiles/bullet_of_lxs_2.h"
#include "game/projectiles/bullet_of_lxs_splinter.h"
#include "game/projectiles/bullet_of_xc.h"
#include "game/projectiles/bullet_of_ys_blue.h"
#include "game/projectiles/bullet_of_ys_red.h"
#include "game/projectiles/bullet_of_zz_0.h"
#include "game/projectiles/bullet_of_zz_1.h"
#include "game/projectiles/bullet_of_zz_2.h"
#include "game/projectiles/chain_lightning.h"
#include "game/projectiles/damage_zone_explosin.h"
#include "game/projectiles/explosion_gbzd.h"
#include "game/projectiles/hit_targets.h"
#include "game/projectiles/scatter_bullet.h"

using namespace engine;

namespace shootertest {

namespace {
// Makes an object an enemy exactly when it carries a TestFoe. The index and turned answers are the
// same for every foe, so tests cannot tell foes apart by them.
void InstallOps() {
    hittargets::EnemyOps e;
    e.has = [](const SceneObject& o) { return o.GetComponent<TestFoe>() != nullptr; };
    e.dsIndex = [](const SceneObject&) { return 0; };
    e.turned = [](const SceneObject&) { return false; };
    e.damage = [](SceneObject& o, int d, bool) {
        auto* t = o.GetComponent<TestFoe>();
        // Nothing happens at zero hp: the foe stays on the field, so hits can be counted however
        // much damage is dealt. The pointer is used unchecked, so damage may be sent only to
        // objects for which has is true.
        t->hp -= d;
        ++t->hits;
        t->lastDamage = d;
    };
    hittargets::InstallEnemy(e);
}

// Registers a projectile prototype: a kinematic body with a small trigger circle, the behaviour B
// and a launch counter. The kind must be from 0 to 11, because the probe uses it unchecked as an
// index into an array of 12.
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

// Registers a shooter prototype and returns its component, so the caller can fill in bullets and
// extra children before any copy is made. Both points sit 0.8 ahead of the root, and the shoot
// point is also 0.3 up, which is why some tests place foes at y = 0.3.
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
    // The mask is a bit per layer, so the search ray reacts to the enemy layer alone.
    s->enableHitMask = 1 << battlelayers::kEnemy;
    s->initialRayLength = 30;
    return s;
}
}  // namespace

void EnsureTemplates() {
    // T_ZZ stands for the whole set: once it is registered nothing below runs again. A new
    // template belongs below this line, and no other code may register that name first.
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
    Bullet<BulletManagement::BulletOfLXS_0>("T_LXS_0", 4);
    Bullet<BulletManagement::BulletOfLXS_1>("T_LXS_1", 5);
    Bullet<BulletManagement::BulletOfLXS_2>("T_LXS_2", 6);
    Bullet<BulletManagement::BulletOfLXS_Splinter>("T_LXS_S", 7);
    // Find hands out a const object, and the cast allows the splinter name to be written into the
    // prototype itself, so that instances made later carry it.
    const_cast<SceneObject*>(Templates::Find("T_LXS_2"))
        ->GetComponent<BulletManagement::BulletOfLXS_2>()
        ->smallBulletTemplate.name = "T_LXS_S";
    auto* lxs = ShooterTemplate<CharacterManagement::Character_LXS>("T_LXS");
    lxs->bulletTemplates = {{"T_LXS_0"}, {"T_LXS_1"}, {"T_LXS_2"}};
    Bullet<BulletManagement::BulletOfXC>("T_XC_0", 8);
    Bullet<BulletManagement::ScatterBullet>("T_XC_1", 9);
    auto* xc = ShooterTemplate<CharacterManagement::Character_XC>("T_XC");
    xc->bulletTemplates = {{"T_XC_0"}, {"T_XC_1"}};
    // The heights come out as 3, 0 and -3 for i = 0, 1 and 2: the row above, its own and the one
    // below. Tests that put a foe in a neighbouring row use the same spacing of 3.
    for (int i = 0; i < 3; ++i) {
        SceneObject* p = CreateObject("StartPoint" + std::to_string(i), &xc->transform());
        p->transform().SetLocalPosition({0.8f, 3.f - 3.f * static_cast<float>(i), 0});
        xc->startPoints.emplace_back(p);
    }
    Bullet<BulletManagement::BulletOfHD_0>("T_HD_0", 10);
    Bullet<BulletManagement::BulletOfHD_1>("T_HD_1", 11);
    auto* hd = ShooterTemplate<CharacterManagement::Character_HD>("T_HD");
    hd->bulletTemplates = {{"T_HD_0"}, {"T_HD_1"}};
    {
        SceneObject* root = Templates::CreatePrototype("T_Chain");
        auto* ch = root->AddComponent<BulletManagement::ChainLightning>();
        // Each pass adds one line, one shoot effect and one hit effect, which keeps the three
        // lists equally long with matching indices.
        for (int i = 0; i < 2; ++i) {
            SceneObject* l = CreateObject("Line", &root->transform());
            l->AddComponent<LineRenderer>();
            ch->lightningChains.emplace_back(l);
            ch->shootEffects.emplace_back(CreateObject("S", &root->transform()));
            ch->hitEffects.emplace_back(CreateObject("H", &root->transform()));
        }
        ch->enableTargetMask = 1 << battlelayers::kEnemy;
        ch->damageRange = 5;
    }
    // These share probe kinds 0 and 1 with the ZZ bullets, so a test that fired both shooters
    // could not tell their launches apart.
    Bullet<BulletManagement::BulletOfYS_Red>("T_YS_0", 0);
    Bullet<BulletManagement::BulletOfYS_Blue>("T_YS_1", 1);
    auto* ys = ShooterTemplate<CharacterManagement::Character_YS>("T_YS");
    ys->bulletTemplates = {{"T_YS_0"}, {"T_YS_1"}};
    ys->shootPoint.Get()->AddComponent<LineRenderer>();
    ys->shootEffect.Reset(CreateObject("ShootEffect", &ys->transform()));
    ys->hitEffect.Reset(CreateObject("HitEffect", &ys->transform()));
    ys->chainLightningTemplate.name = "T_Chain";
    {
        // The blast's hit area is a child with its own body and trigger, and the root refers to it
        // through damageRange. The radius of 4 and the damage of 1800 are what the BB test relies
        // on.
        SceneObject* root = Templates::CreatePrototype("T_GBZD");
        SceneObject* z = CreateObject("DamageRange", &root->transform());
        z->SetLayer(battlelayers::kBulletOfCharacter);
        z->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* c = z->AddComponent<CircleCollider2D>();
        c->radius = 4;
        c->isTrigger = true;
        z->AddComponent<BulletManagement::DamageRange_Explosin>()->damage = 1800;
        root->AddComponent<BulletManagement::Explosion_GBZD>()->damageRange.Reset(z);
    }
    // This shooter gets no bullet list, only the name of its explosion.
    auto* bb = ShooterTemplate<CharacterManagement::Character_BB>("T_BB");
    bb->explosionTemplate.name = "T_GBZD";
}

// The order matters: the engine comes before anything that creates objects, and the layers before
// the templates that are assigned to them.
World::World() : e(std::make_unique<Engine>()) {
    // A fixed seed makes random choices, such as the ZZ seed draw, repeat from run to run.
    Random::Seed(7);
    Time::SetTimeScale(1);
    battlelayers::Ensure();
    InstallOps();
    EnsureTemplates();
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    // The counters are static and outlive a World, so they are cleared here, after the templates
    // are built, to start each test from zero.
    ShotProbe::fired = {};
}

World::~World() {
    e.reset();
}

// The box is 1 wide and 2 high, so a foe reaches one unit above and below its position and does
// not touch a row 3 away.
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

// The object comes from the pool and may be one used before, so its state is not necessarily that
// of a fresh copy. SetIndex selects the variant after the object is in place. The name must belong
// to a shooter template, since the component is used unchecked.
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
