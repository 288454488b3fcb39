/*
 * Plays one chain of strikes per use of a pooled object. OnEnable clears the last use and starts
 * the Safety timer; StartLinkTargte then makes all the jumps at once in Link and replaces Safety
 * with End, which leaves the picture up for a while. Either timer leads to Finish, which hides the
 * pieces and gives the object back. linkedTargetList holds the units already in the chain, so that
 * no jump returns to one.
 */
#include "game/projectiles/chain_lightning.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/damage_zone_hit_set.h"
#include "game/projectiles/hit_targets.h"

namespace BulletManagement {

namespace {
void Show(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}
}  // namespace

void ChainLightning::OnCreate() {
    found_.reserve(256);  // a crowded board
    linkedTargetList.reserve(16);
    HideAll();
}

void ChainLightning::OnEnable() {
    HideAll();
    linkedTargetList.clear();
    jumps_ = 0;
    // Should StartLinkTargte never be called, this still returns the object to the pool.
    StartRoutine("Safety", Safety());
}

void ChainLightning::HideAll() {
    for (auto* list : {&lightningChains, &shootEffects, &hitEffects})
        for (auto& h : *list)
            Show(h, false);
}

bool ChainLightning::IsLinked(const engine::SceneObject* obj) const {
    for (const auto& h : linkedTargetList)
        if (h.Get() == obj) return true;
    return false;
}

void ChainLightning::StartLinkTargte(engine::Vec2 startPos, engine::SceneObject* target) {
    startPoint = startPos;
    // The given target takes no damage here; listing it only keeps the jumps off it.
    if (target) linkedTargetList.emplace_back(target);
    Link();
    StopRoutine("Safety");
    StartRoutine("End", End());
}

void ChainLightning::Link() {
    // A template with uneven arrays jumps only as often as every array has a piece for.
    const size_t pieces = std::min({lightningChains.size(), shootEffects.size(), hitEffects.size()});
    for (size_t i = 0; i < pieces; ++i) {
        if (engine::Physics2D::OverlapCircleAll(startPoint, damageRange, found_,
                                                static_cast<uint32_t>(enableTargetMask)) == 0)
            break;
        engine::SceneObject* next = nullptr;
        // Takes the first fitting unit in the order of `found_`; no distances are compared, so it
        // need not be the nearest.
        for (engine::Collider2D* c : found_) {
            engine::SceneObject* unit = DamageZoneHitSet::UnitOf(*c);
            if (!unit || IsLinked(unit) || !unit->activeInHierarchy() || ObjectPool::IsParked(unit)) continue;
            if (!hittargets::IsEnemy(*unit) && !hittargets::IsItem(*unit)) continue;
            next = unit;
            break;
        }
        if (!next) break;
        linkedTargetList.emplace_back(next);
        // Read before the damage below, which may finish the unit and send it away.
        endPoint = next->transform().position().xy();
        // DamageItem is tried only when DamageEnemy reports false.
        if (!hittargets::DamageEnemy(*next, damage, false)) hittargets::DamageItem(*next, damage, false);
        ++jumps_;
        // The jump has already counted and hurt by now; an empty handle only costs that part of
        // the picture.
        if (engine::SceneObject* piece = lightningChains[i].Get()) {
            piece->SetActive(true);
            if (auto* line = piece->GetComponent<engine::LineRenderer>()) {
                line->SetEnabled(true);
                line->SetPositionCount(2);
                line->SetPosition(0, {startPoint.x, startPoint.y, 0});
                line->SetPosition(1, {endPoint.x, endPoint.y, 0});
            }
        }
        if (engine::SceneObject* s = shootEffects[i].Get()) {
            s->SetActive(true);
            s->transform().SetPosition({startPoint.x, startPoint.y, 0});
        }
        if (engine::SceneObject* h = hitEffects[i].Get()) {
            h->SetActive(true);
            h->transform().SetPosition({endPoint.x, endPoint.y, 0});
        }
        // The next search is centred on the unit just struck: after a jump from (0, 0) to (3, 0)
        // it looks around (3, 0), so the chain can reach far beyond damageRange.
        startPoint = endPoint;
    }
}

void ChainLightning::Finish() {
    HideAll();
    linkedTargetList.clear();
    // The timers stop before the object goes back, so that neither can call Finish during its next
    // use.
    StopAllRoutines();
    ObjectPool::Return(&gameObject());
}

engine::Routine ChainLightning::Safety() {
    co_await engine::Wait(kSafetyTime);
    Finish();
}

engine::Routine ChainLightning::End() {
    co_await engine::Wait(kShowTime);
    Finish();
}

LW_REGISTER(ChainLightning) {
    t.Field("lightningChains", &ChainLightning::lightningChains);
    t.Field("shootEffects", &ChainLightning::shootEffects);
    t.Field("hitEffects", &ChainLightning::hitEffects);
    t.Field("enableTargetMask", &ChainLightning::enableTargetMask);
    t.Field("damageRange", &ChainLightning::damageRange);
    t.Field("damage", &ChainLightning::damage);
}

}  // namespace BulletManagement
