/*
 * Holds two battle-wide services for enemies: a list of linked objects that take damage together,
 * and a random drop roll. The link list stores life handles, and both adding and removing sweep
 * out entries that have gone empty. Drops are rolled on a working table, which OnCreate and
 * SetDropTable fill from the configured one; the dropped object comes from the object pool.
 */
#include "game/battle/enemies_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"

engine::Handle<EnemiesManager> EnemiesManager::instance_;

// Only the settings are copied. The links, the working table and the generator start fresh in the
// copy, and OnCreate sets them up.
EnemiesManager::EnemiesManager(const EnemiesManager& o)
    : engine::Component(o),
      isSwpanFallingObjects(o.isSwpanFallingObjects),
      fallingObjectsData(o.fallingObjectsData),
      seed(o.seed) {}

void EnemiesManager::OnCreate() {
    instance_.Reset(this);
    random_ = seed ? engine::Random::DoubleGenerator(seed) : engine::Random::DoubleGenerator();
    linkedTargetsList.reserve(64);
    snapshot_.reserve(64);
    fallingObjects.clear();
    if (isSwpanFallingObjects) fallingObjects = fallingObjectsData;
}

void EnemiesManager::SetDropTable(const std::vector<DataManagement::FallingObject>& table) {
    fallingObjectsData = table;
    fallingObjects.clear();
    // With drops switched off the working table stays empty, and SpawnRandomFallingObject returns
    // at its first check.
    if (isSwpanFallingObjects) fallingObjects = fallingObjectsData;
}

void EnemiesManager::OnDestroy() {
    if (instance_.Is(this)) instance_.Reset();
}

bool EnemiesManager::IsLinked(const engine::SceneObject* obj) const {
    return obj && std::any_of(linkedTargetsList.begin(), linkedTargetsList.end(),
                              [obj](auto& h) { return h.Is(obj); });
}

void EnemiesManager::AddLinkedObject(engine::SceneObject* obj) {
    if (!obj || IsLinked(obj)) return;
    // Entries whose object is gone are dropped on the way.
    std::erase_if(linkedTargetsList, [](auto& h) { return !h.Get(); });
    linkedTargetsList.push_back(engine::LifeHandle(obj));
}

void EnemiesManager::RemoveLinkedObject(engine::SceneObject* obj) {
    if (!obj) return;
    std::erase_if(linkedTargetsList, [obj](auto& h) { return !h.Get() || h.Is(obj); });
}

void EnemiesManager::ClearLinkedObjects() {
    linkedTargetsList.clear();
}

void EnemiesManager::DamageLinkedTargets(int damage) {
    snapshot_.assign(linkedTargetsList.begin(), linkedTargetsList.end());
    for (auto& h : snapshot_) {
        engine::SceneObject* o = h.Get();  // a life handle: a parked enemy reads empty
        if (!o || !o->activeInHierarchy()) continue;
        // Linked objects without an Enemy component are passed over.
        if (auto* e = o->GetComponent<Enemy>()) e->Damage(damage, false);
    }
    snapshot_.clear();
}

engine::SceneObject* EnemiesManager::SpawnRandomFallingObject(engine::Vec3 position) {
    if (fallingObjects.empty()) return nullptr;
    // One entry is picked first, then its own probability is rolled. With 4 equally likely
    // entries, one with probability 0.2 drops in 0.25 * 0.2 = 5% of calls.
    const auto& entry =
        fallingObjects[static_cast<size_t>(random_.Next(0, static_cast<int>(fallingObjects.size())))];
    // Written as a negated comparison so that a NaN probability also means no drop.
    if (!(entry.probability > random_.NextDouble())) return nullptr;
    ObjectPool* pool = ObjectPool::Instance();
    engine::SceneObject* obj = pool ? pool->GetObject(entry.template_) : nullptr;
    if (obj) obj->transform().SetPosition(position);
    return obj;
}

LW_REGISTER(EnemiesManager) {
    t.Field("isSwpanFallingObjects", &EnemiesManager::isSwpanFallingObjects);
    t.Method("ClearLinkedObjects", &EnemiesManager::ClearLinkedObjects);
}
