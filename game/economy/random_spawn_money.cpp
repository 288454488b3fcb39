/*
 * Releases money pickups at random intervals while switched on. FixedUpdate counts the timer down,
 * then either raises an animator flag or calls ProduceMoney directly; ProduceMoney lowers the flag
 * and takes a pickup from the pool. Enabled producers also sit in one shared list, through which
 * SwitchAll reaches them.
 */
#include "game/economy/random_spawn_money.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/battle/object_pool.h"
#include "game/economy/money.h"

std::vector<engine::Handle<RandomSpawnMoney>>& RandomSpawnMoney::Live() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<engine::Handle<RandomSpawnMoney>> live;
    return live;
}

void RandomSpawnMoney::OnCreate() {
    animator.Reset(GetComponent<engine::Animator>());
    // The first wait is random too, so producers created together do not all pay at once.
    produceTimer = engine::Random::Range(minProduceInterval, maxProduceInterval);
    if (moneyTemplate.empty() || !engine::Templates::Has(moneyTemplate.name))
        engine::Log::Warn("money producer '%s' has no pickup template", gameObject().name().c_str());
}

void RandomSpawnMoney::OnEnable() {
    auto& live = Live();
    // Handles whose producer is gone are dropped here, so the list does not grow from scene to
    // scene.
    std::erase_if(live, [](const engine::Handle<RandomSpawnMoney>& h) { return !h.Get(); });
    live.push_back(engine::Handle<RandomSpawnMoney>(this));
}

void RandomSpawnMoney::OnDisable() {
    auto& live = Live();
    std::erase_if(live,
                  [this](const engine::Handle<RandomSpawnMoney>& h) { return !h.Get() || h.Get() == this; });
}

void RandomSpawnMoney::SwitchAll(bool on) {
    for (auto& h : Live())
        if (RandomSpawnMoney* p = h.Get(); p && p->isActiveAndEnabled()) p->isSpawn = on;
}

int RandomSpawnMoney::LiveCount() {
    int n = 0;
    for (auto& h : Live())
        if (h.Get()) ++n;
    return n;
}

bool RandomSpawnMoney::UsesAnimation() const {
    const engine::Animator* a = animator.Get();
    return a && a->controller() != nullptr;
}

void RandomSpawnMoney::FixedUpdate() {
    // Switching off freezes the timer: with 3 s left, 3 s still remain after switching on again.
    if (!isSpawn) return;
    if (produceTimer > 0) {
        produceTimer = std::max(0.f, produceTimer - engine::Time::deltaTime());
        if (produceTimer > 0) return;
    }
    // Rearmed before the release, so the next interval runs from now and not from the animation's
    // event.
    produceTimer = engine::Random::Range(minProduceInterval, maxProduceInterval);
    if (UsesAnimation())
        animator->SetBool("isProduce", true);
    else
        ProduceMoney();
}

void RandomSpawnMoney::ProduceMoney() {
    // Lowered before the early returns, so the flag does not stay raised when no pickup can be
    // supplied.
    if (auto* a = animator.Get()) a->SetBool("isProduce", false);
    ObjectPool* pool = ObjectPool::Instance();
    const engine::SceneObject* tmpl = moneyTemplate.Get();
    if (!pool || !tmpl) return;
    engine::SceneObject* obj = pool->GetObject(tmpl);
    if (!obj) return;
    const engine::Vec3 p = transform().position();
    obj->transform().SetPosition(p);
    // An object without Money cannot fall or be collected as a pickup, so it goes straight back to
    // the pool.
    if (auto* m = obj->GetComponent<Money>())
        m->RandomFall(p, p);
    else
        pool->PushObject(obj);
}

LW_REGISTER(RandomSpawnMoney) {
    t.Field("moneyTemplate", &RandomSpawnMoney::moneyTemplate);
    t.Field("maxProduceInterval", &RandomSpawnMoney::maxProduceInterval);
    t.Field("minProduceInterval", &RandomSpawnMoney::minProduceInterval);
    t.Field("isSpawn", &RandomSpawnMoney::isSpawn);
    t.Method("ProduceMoney", &RandomSpawnMoney::ProduceMoney);
}
