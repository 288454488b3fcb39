/*
 * Gives defenders their shared behaviour: the update by state, search range, damage, movement and
 * the return to the pool. Each frame runs the enabled or disabled hook and then works out the
 * range for the next search. Damage lowers the hit points, starts a flash and, at zero or less,
 * calls DestroyCharacter, which resets the object before handing it to the pool. Since objects are
 * reused, whatever a fight or a running routine changes has to be undone in the reset path.
 */
#include "game/characters/character.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/characters/fog_source.h"

namespace CharacterManagement {

// The component handles may stay empty when the object lacks a part, which is why later code tests
// them. initialColor keeps the starting colour for ResetState.
void Character::OnCreate() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    initialColor = normalColor;
    animator.Reset(GetComponent<engine::Animator>());
    coll.Reset(GetComponent<engine::Collider2D>());
    rb.Reset(GetComponent<engine::Rigidbody2D>());
    currentHP = HP;
    rayLength_SJ = initialRayLength;
    rayLength = initialRayLength;
}

void Character::RunStateUpdate() {
    if (characterState == CharacterState::Enable)
        EnableUpdate();
    else
        DisableUpdate();
}

// Fog replaces the range bonus instead of adding to it. With a base of 2 and a bonus of 3 the
// range is 5, and under fog it is 2 + 6 = 8, not 11.
void Character::UpdateRayLength() {
    if (fogsource::FogOver(gameObject().scene()) && !isIgnoreSYZD)
        rayLength = initialRayLength + kFogExtraLength;
    else
        rayLength = rayLength_SJ;
}

void Character::Update() {
    RunStateUpdate();
    UpdateRayLength();
}

void Character::TransitionToDisable() {
    characterState = CharacterState::Disable;
}
void Character::TransitionToEnable() {
    characterState = CharacterState::Enable;
}

void Character::SetSortingOrder(int layerIndex) {
    sortingOrderIndex = layerIndex;
    if (auto* sr = spriteRenderer.Get()) sr->sortingOrder = layerIndex;
}

// Always counted from the base, so repeated calls do not add up: SetRayLength(1) twice on a base
// of 2 gives 3. rayLength itself follows at the next UpdateRayLength.
void Character::SetRayLength(float length) {
    rayLength_SJ = initialRayLength + length;
}

void Character::SetIndex(int skill, int num, int id) {
    skillIndex = skill;
    skillNum = num;
    cardID = id;
    ShowSkillMark();
}

void Character::ShowSkillMark() {
    engine::SpriteRenderer* mark = skillMark_.Get();
    // A copied handle may point at another defender's mark: only a child of this one counts.
    if (mark && !mark->transform().IsChildOf(&transform())) mark = nullptr;
    // With a single variant there is nothing to tell apart. A mark left from an earlier use of
    // this pooled object is hidden, not destroyed, so it can be shown again.
    if (skillNum <= 1) {
        if (mark) mark->gameObject().SetActive(false);
        return;
    }
    if (!mark) {
        engine::SceneObject* o = engine::CreateObject("SkillMark", &transform());
        if (!o) return;
        o->transform().SetLocalPosition({0.85f, -0.1f, 0});
        o->transform().SetLocalScale({0.3f, 0.3f, 1});
        mark = o->AddComponent<engine::SpriteRenderer>();
        mark->SetSprite("Icon_Star");
        skillMark_.Reset(mark);
    }
    static const engine::Color kVariant[3] = {
        {0.86f, 0.55f, 0.30f, 1}, {0.82f, 0.88f, 0.97f, 1}, {1.f, 0.84f, 0.2f, 1}};
    // The clamp keeps the lookup inside the three colours; a skillIndex of 4 gets the last one.
    mark->color = kVariant[std::clamp(skillIndex, 0, 2)];
    if (engine::SpriteRenderer* body = spriteRenderer.Get()) {
        mark->sortingLayer = body->sortingLayer;
        mark->sortingOrder = body->sortingOrder + 2;
    }
    mark->gameObject().SetActive(true);
}

// The owner is checked first, because the other two tests go through gameObject().
bool Character::IsOnField() const {
    return hasOwner() && gameObject().activeInHierarchy() && !ObjectPool::IsParked(&gameObject());
}

bool Character::Damage(int damage) {
    // A parked defender is out of the fight: hurting it would hand it back twice and could
    // bring it out of the pool with fewer hit points.
    if (!IsOnField()) return false;
    // Protection only spares the hit points; the flash below still plays.
    if (!isProtectedState) currentHP -= damage;
    StartRoutine("FlashColor", FlashColor(kFlashTime));
    // A fatal hit also ends the flash just started, since ResetCharacter stops all routines and
    // ResetState repaints the sprite.
    if (currentHP <= 0) DestroyCharacter();
    return false;
}

void Character::ApplyColor(engine::Color c) {
    if (auto* sr = spriteRenderer.Get()) sr->color = c;
}

engine::Routine Character::FlashColor(float time) {
    co_await engine::Wait(0);
    ApplyColor(flashColor);
    co_await engine::Wait(time);
    ApplyColor(normalColor);
}

// Routines and pending invokes are stopped before the state is restored, so none of them can
// change the fresh values afterwards. ResetNewState runs last and lets a subclass reset its own
// fields on top of the base ones.
void Character::ResetCharacter() {
    StopAllRoutines();
    CancelInvoke();
    characterState = CharacterState::Enable;
    ResetState();
    ResetNewState();
}

// A second call on a parked object does nothing, so it cannot enter the pool twice. The reset
// comes before the return, so the pool receives an object ready for reuse.
void Character::DestroyCharacter() {
    if (!hasOwner() || ObjectPool::IsParked(&gameObject())) return;
    ResetCharacter();
    ObjectPool::Return(&gameObject());
}

void Character::ResetState() {
    currentHP = HP;
    ApplyColor(initialColor);
    dsIndex = 0;
    isIgnoreSYZD = false;
    isProtectedState = false;
    if (auto* c = coll.Get()) c->SetEnabled(true);
    // Moving makes the body kinematic, and a reset can stop it halfway; without this the defender
    // would come back from the pool still kinematic.
    if (auto* b = rb.Get())
        if (b->isKinematic()) b->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// The base class refuses every replacement and ignores the cell; a subclass that can take
// another's place overrides this.
bool Character::TryReplaceTargetCharacter(engine::Transform*) {
    return false;
}

void Character::MoveToTargetPoint(engine::Vec2 targetPoint) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine("Moving", Moving(targetPoint));
}

engine::Routine Character::Moving(engine::Vec2 targetPoint) {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) co_return;
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    for (;;) {
        // The body is fetched again each frame, because it may have gone while the routine was
        // waiting.
        body = rb.Get();
        if (!body) co_return;
        const engine::Vec2 at = body->position();
        const engine::Vec2 d = targetPoint - at;
        if (d.Length() <= kArriveDistance) break;
        // The direction is worked out anew each frame and scaled to a fixed speed. For a target 3
        // right and 4 up, the unit vector (0.6, 0.8) gives a velocity of (6, 8).
        body->SetVelocity(d.Normalized() * kMoveSpeed);
        co_await engine::NextFrame();
    }
    body->SetVelocity({0, 0});
    // Only y is snapped to the target; x stays where the move ended, within kArriveDistance.
    // Transform and body are both set so that they agree before the body turns dynamic again.
    const engine::Vec3 p = transform().position();
    transform().SetPosition({p.x, targetPoint.y, p.z});
    body->SetPosition({p.x, targetPoint.y});
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// Lists the starting values HP and initialRayLength but not currentHP or the ray lengths, which
// OnCreate derives from them.
LW_REGISTER(Character) {
    t.Field("normalColor", &Character::normalColor);
    t.Field("flashColor", &Character::flashColor);
    t.Field("HP", &Character::HP);
    t.Field("initialRayLength", &Character::initialRayLength);
    t.Method("TransitionToDisable", &Character::TransitionToDisable);
    t.Method("TransitionToEnable", &Character::TransitionToEnable);
    t.Method("DestroyCharacter", &Character::DestroyCharacter);
    t.Method("ResetCharacter", &Character::ResetCharacter);
}

}  // namespace CharacterManagement
