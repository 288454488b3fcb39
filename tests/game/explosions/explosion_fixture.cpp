/*
 * Sets up a world in which blasts, chains and electric zones can be tested without real enemies.
 * Small ZoneTarget components stand in for them: the installed operations tell the projectile code
 * what counts as a target and write each hit into it. The World constructor creates the engine
 * first, then layers, operations, templates and pool, since each later step works inside that
 * engine. Tests place targets, take a template from the pool and step frames.
 */
#include "tests/game/explosions/explosion_fixture.h"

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
#include "game/projectiles/chain_lightning.h"
#include "game/projectiles/damage_zone_explosin.h"
#include "game/projectiles/electric_zone_damage.h"
#include "game/projectiles/electric_zone_timer.h"
#include "game/projectiles/explosion_auto_destroy.h"
#include "game/projectiles/explosion_ptzd.h"
#include "game/projectiles/hit_targets.h"

using namespace engine;

namespace explosiontest {

namespace {
// Enemies and items are both ZoneTargets and differ only by tag. Items reuse the enemy damage
// function, so hits on either kind end up in the same counters.
void InstallOps() {
    hittargets::EnemyOps e;
    e.has = [](const SceneObject& o) { return o.GetComponent<ZoneTarget>() && o.CompareTag("Enemy"); };
    e.dsIndex = [](const SceneObject&) { return 0; };
    e.turned = [](const SceneObject&) { return false; };
    e.damage = [](SceneObject& o, int d, bool v) {
        auto* t = o.GetComponent<ZoneTarget>();
        t->hp -= d;
        ++t->hits;
        t->lastDamage = d;
        t->lastValidity = v;
    };
    hittargets::InstallEnemy(e);
    hittargets::ItemOps i;
    i.has = [](const SceneObject& o) { return o.GetComponent<ZoneTarget>() && o.CompareTag("ItemOfEnemy"); };
    i.damage = e.damage;
    hittargets::InstallItem(i);
}

// The zone is a child with its own kinematic body and a trigger circle, so it detects overlaps
// without pushing anything or falling.
SceneObject* Zone(SceneObject* parent, float radius) {
    SceneObject* z = CreateObject("DamageRange", &parent->transform());
    z->SetLayer(battlelayers::kBulletOfCharacter);
    auto* rb = z->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    auto* c = z->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = true;
    return z;
}

// Lines and flashes are counted apart so that a template can have fewer flashes than lines. The
// lists hold children of the prototype.
void MakeChain(const char* name, int lines, int flashes) {
    SceneObject* root = Templates::CreatePrototype(name);
    auto* ch = root->AddComponent<BulletManagement::ChainLightning>();
    for (int i = 0; i < lines; ++i) {
        SceneObject* l = CreateObject("Line" + std::to_string(i), &root->transform());
        l->AddComponent<LineRenderer>();
        ch->lightningChains.emplace_back(l);
    }
    for (int i = 0; i < flashes; ++i) {
        ch->shootEffects.emplace_back(CreateObject("Shoot" + std::to_string(i), &root->transform()));
        ch->hitEffects.emplace_back(CreateObject("Hit" + std::to_string(i), &root->transform()));
    }
    // The mask has one bit per layer, here just the enemy layer.
    ch->enableTargetMask = 1 << battlelayers::kEnemy;
    ch->damageRange = 5;
    ch->damage = 40;
}
}  // namespace

void EnsureTemplates() {
    // The templates are made together, so finding the first one means the rest are there too.
    if (Templates::Has("TestExplosion_PTZD")) return;
    {
        SceneObject* root = Templates::CreatePrototype("TestExplosion_PTZD");
        SceneObject* z = Zone(root, 2);
        z->AddComponent<BulletManagement::DamageRange_Explosin>()->damage = 50;
        root->AddComponent<BulletManagement::Explosion_PTZD>()->damageRange.Reset(z);
    }
    MakeChain("TestChain_3", 3, 3);
    MakeChain("TestChain_Uneven", 3, 2);
    {
        SceneObject* fx = Templates::CreatePrototype("TestFlash");
        fx->AddComponent<BulletManagement::AutoDestroy>();
        SceneObject* root = Templates::CreatePrototype("TestElectric");
        SceneObject* z = Zone(root, 2);
        auto* d = z->AddComponent<BulletManagement::DL_DamageInRange>();
        d->damageEffect.name = "TestFlash";
        root->AddComponent<BulletManagement::DL_DamagteTimer>()->damageRange.Reset(z);
    }
}

World::World() : e(std::make_unique<Engine>()) {
    Random::Seed(5);
    // A test may have left the time scale at 0, which would freeze timers in the next one.
    Time::SetTimeScale(1);
    battlelayers::Ensure();
    InstallOps();
    EnsureTemplates();
    pool = CreateObject("ObjectPool")->AddComponent<ObjectPool>();
}

World::~World() {
    e.reset();
}

// The first collider sits on the target itself and further ones on child parts: with three there
// are two parts. The parts carry no ZoneTarget, so a hit on one has to be traced back to the root
// and counted once.
SceneObject* World::Target(Vec3 at, const char* tag, int colliders) {
    SceneObject* o = CreateObject("Target");
    o->SetTag(tag);
    // Items share this layer with enemies, which leaves the tag to tell them apart.
    o->SetLayer(battlelayers::kEnemy);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    for (int i = 0; i < colliders; ++i) {
        SceneObject* part = i == 0 ? o : CreateObject("Part", &o->transform());
        if (i > 0) part->SetLayer(battlelayers::kEnemy);
        part->AddComponent<BoxCollider2D>()->size = {1, 2};
    }
    o->AddComponent<ZoneTarget>();
    return o;
}

ZoneTarget* World::Of(SceneObject* o) const {
    return o->GetComponent<ZoneTarget>();
}

LW_REGISTER(ZoneTarget) {}

}  // namespace explosiontest
