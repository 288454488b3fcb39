/*
 * Runs the search, wait and fire cycle that subclasses fill in. While Search succeeds,
 * EnableUpdate counts attackTimer down; at zero it arms releasePending_ and starts the attack. The
 * animation's hit frame, or AttackClock when there is no such animation, then calls OnAttackState,
 * which uses up the flag and calls Release. OnCreate has to come first, because it computes the
 * attackBool hash that the animator checks rely on.
 */
#include "game/characters/character_row_shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/projectiles/direct_bullet.h"

namespace CharacterManagement {

void RowShooter::OnCreate() {
    Character::OnCreate();
    attackBool = engine::Animator::StringToHash(AttackBoolName());
}

void RowShooter::OnEnable() {
    attackTimer = attackInterval;
    releasePending_ = false;
    SetAttack(false);
    OnFirstActive();
}

// Chooses what drives an attack: the animator if its controller has the attack parameter,
// otherwise AttackClock and the sprite swap.
bool RowShooter::HasAttackAnimation() const {
    const engine::Animator* a = animator.Get();
    return a && a->controller() && a->HasParameter(attackBool);
}

void RowShooter::ShowLook(bool attack) {
    const std::string& look = attack ? attackSprite : idleSprite;
    if (look.empty()) return;
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->SetSprite(look);
}

void RowShooter::SetAttack(bool on) {
    const bool was = attacking_;
    attacking_ = on;
    if (HasAttackAnimation()) {
        animator.Get()->SetBool(attackBool, on);
        return;
    }
    if (!on) {
        StopRoutine("AttackClock");
        // The idle look returns only if an attack was under way, so repeated calls while idle
        // leave the sprite alone.
        if (was) ShowLook(false);
    }
}

void RowShooter::StartAttack() {
    SetAttack(true);
    if (HasAttackAnimation()) return;
    ShowLook(true);
    StopRoutine("AttackClock");
    StartRoutine("AttackClock", AttackClock());
}

engine::Routine RowShooter::AttackClock() {
    co_await engine::Wait(releaseTime);
    OnAttackState();
    // Waits only for the remainder: with 0.25 and 0.5 that is another 0.25 s, and an end time at
    // or before the release gives no extra wait.
    co_await engine::Wait(attackEndTime > releaseTime ? attackEndTime - releaseTime : 0.f);
    // The flag is cleared directly because SetAttack(false) would stop AttackClock, the very
    // routine running here.
    attacking_ = false;
    ShowLook(false);
}

float RowShooter::SearchLength() const {
    return std::min(rayLength, rayLength_SJ);
}

bool RowShooter::RowRay(const engine::SceneObject* from) {
    const engine::Vec2 origin = from ? from->transform().position().xy() : transform().position().xy();
    engine::RaycastHit2D hit =
        engine::Physics2D::RaycastRow(origin, SearchLength(), static_cast<uint32_t>(enableHitMask));
    // A miss leaves targetPosition and targetInstance at the previous hit, so a release can still
    // aim at the last point seen.
    if (!hit) return false;
    targetPosition = hit.collider->transform().position().xy();
    targetInstance.Reset(&hit.collider->gameObject());
    return true;
}

bool RowShooter::Search() {
    return RowRay(startPoint.Get());
}

void RowShooter::EnableUpdate() {
    if (!Search()) {
        // Losing sight restarts the whole wait. With an interval of 2, an enemy seen for 1.5 s and
        // then lost for one update must be in view for another 2 s.
        attackTimer = attackInterval;
        return;
    }
    if (attackTimer != 0) {
        attackTimer -= engine::Time::deltaTime();
        // Clamping to exactly 0 makes the equality test below dependable: 0.01 left minus a 0.02
        // step gives -0.01, which becomes 0 and attacks in this same update.
        if (attackTimer <= 0) attackTimer = 0;
    }
    if (attackTimer == 0) {
        attackTimer = attackInterval;
        ++attacksStarted_;
        releasePending_ = true;
        StartAttack();
    }
}

void RowShooter::DisableUpdate() {
    releasePending_ = false;  // a battle that ended mid-attack fires nothing more
    SetAttack(false);
}

void RowShooter::ResetNewState() {
    attackTimer = attackInterval;
    releasePending_ = false;
    SetAttack(false);
}

void RowShooter::OnAttackState() {
    // Each armed attack releases at most once; a repeated hit frame, or one arriving after the
    // character was disabled or reset, does nothing.
    if (characterState != CharacterState::Enable || !releasePending_) return;
    releasePending_ = false;
    PlayCue();
    Release();
}

void RowShooter::OnAttackStateExit() {
    SetAttack(false);
}

const engine::TemplateRef* RowShooter::TemplateAt(int index) const {
    if (index < 0 || index >= static_cast<int>(bulletTemplates.size())) return nullptr;
    const engine::TemplateRef& t = bulletTemplates[static_cast<size_t>(index)];
    // An empty entry gives null just like an index out of range, so callers need only one test.
    return t.empty() ? nullptr : &t;
}

engine::Vec2 RowShooter::ShootRight() const {
    const engine::SceneObject* s = shootPoint.Get();
    // Degrees become radians here: a shoot point turned by 90 gives a direction of about (0, 1).
    const float z = (s ? s->transform().eulerZ() : transform().eulerZ()) * 3.14159265f / 180.f;
    return {std::cos(z), std::sin(z)};
}

engine::Vec3 RowShooter::ShootPosition() const {
    const engine::SceneObject* s = shootPoint.Get();
    return s ? s->transform().position() : transform().position();
}

BulletManagement::DirectBullet* RowShooter::FireStraight(const engine::TemplateRef* tmpl, engine::Vec2 dir) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!tmpl || !pool) return nullptr;
    engine::SceneObject* o = pool->GetObject(*tmpl);
    if (!o) return nullptr;
    auto* b = o->GetComponent<BulletManagement::DirectBullet>();
    if (!b) {
        // An object without a DirectBullet goes back before it is moved or aimed, and the caller
        // sees null as in the other failures.
        pool->PushObject(o);
        return nullptr;
    }
    o->transform().SetPosition(ShootPosition());
    o->transform().SetEulerZ(std::atan2(dir.y, dir.x) * 180.f / 3.14159265f);
    b->SetDSIndex(dsIndex);
    b->SetDirection(dir);
    return b;
}

}  // namespace CharacterManagement
