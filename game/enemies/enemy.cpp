/*
 * Runs the shared life of an enemy, from creation through fighting to its return to the pool.
 * Update acts on enemyState and shows hit flashes, FixedUpdate counts down the status effects, and
 * LateUpdate advances the clip and swaps the picture. Hits and healing change currentHP and end in
 * TransitionByHP, which may call DestroyEnemy; that resets the object and parks it for reuse. Code
 * running after a call that can kill must therefore ask IsOnField again. Pooled objects keep their
 * fields, so any new state also needs clearing in the reset path.
 */
#include "game/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_hash.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/enemies_manager.h"
#include "game/battle/object_pool.h"
#include "game/economy/electric_generator.h"
#include "game/economy/power_manager.h"
#include "game/enemies/enemy_effect.h"
#include "game/enemies/enemy_sound.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Hashed once at start-up, because the behaviours set these parameters every frame.
const int Enemy::attackBool = engine::AnimatorHash("isAttack");
const int Enemy::moveSpeedFloat = engine::AnimatorHash("moveSpeed");
const int Enemy::attackSpeedFloat = engine::AnimatorHash("attackSpeed");

namespace {
// Enemies active on the field; handles, so a torn-down scene leaves nothing dangling.
std::vector<engine::Handle<Enemy>>& LiveList() {
    static std::vector<engine::Handle<Enemy>> list = [] {
        std::vector<engine::Handle<Enemy>> v;
        // Room is taken up front, so enemies joining in mid-battle do not make the list reallocate
        // until 1024 slots are used.
        v.reserve(1024);
        return v;
    }();
    return list;
}
}  // namespace

int Enemy::LiveCount() {
    auto& list = LiveList();
    int n = 0;
    // A listed enemy may already be parked or being destroyed, so a live handle alone is not
    // counted.
    for (auto& h : list)
        if (Enemy* e = h.Get(); e && e->IsOnField()) ++n;
    return n;
}

void Enemy::RegisterLive() {
    // An index of 0 or more means already listed; a second entry would count the enemy twice.
    if (liveIndex_ >= 0) return;
    auto& list = LiveList();
    // Reuse a slot whose enemy is gone (a scene torn down without disabling its objects).
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].Get()) {
            list[i].Reset(this);
            liveIndex_ = static_cast<int>(i);
            return;
        }
    list.emplace_back(this);
    liveIndex_ = static_cast<int>(list.size()) - 1;
}

void Enemy::UnregisterLive() {
    if (liveIndex_ < 0) return;
    auto& list = LiveList();
    // The slot is emptied but not erased, since erasing would shift the indexes other enemies
    // hold. The Is test protects a slot that has passed to another enemy.
    if (static_cast<size_t>(liveIndex_) < list.size() && list[liveIndex_].Is(this)) list[liveIndex_].Reset();
    liveIndex_ = -1;
}

// The common guard of this class: a parked, inactive or dying enemy must take no hits, contacts or
// effects. hasOwner comes first because the other tests need the game object.
bool Enemy::IsOnField() const {
    return hasOwner() && gameObject().activeInHierarchy() && !ObjectPool::IsParked(&gameObject()) &&
           !gameObject().isDestroying();
}

// ---------------------------------------------------------------- lifecycle

void Enemy::OnCreate() {
    rb_.Reset(GetComponent<engine::Rigidbody2D>());
    coll_.Reset(GetComponent<engine::Collider2D>());
    // The picture may sit on a child, so that the body is centred on the row.
    spriteRenderer_.Reset(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    animator_.Reset(GetComponent<engine::Animator>());
    anim_.Bind(animator_.Get());
    // A copy of a live enemy can carry the original's index and look; -1 makes it register and
    // draw for itself.
    liveIndex_ = -1;
    lookShown_ = -1;
    firstActiveDone_ = false;
    if (!creationCaptured_) {
        // Captured from the template once; a copy of a live enemy keeps the original's values.
        creationCaptured_ = true;
        // Effects and a change of side alter the scale later, and both are undone from this value.
        initialLocalScale = transform().localScale();
        templateMoveSpeed_ = initialMoveSpeed;
        templateMoveSpeedAnimator_ = moveSpeed_Animator;
        initialColor = normalColor;
        if (auto* b = rb_.Get()) templateBodyType_ = b->bodyType;
    }
    if (auto* c = coll_.Get()) c->SetEnabled(true);
    currentColor = normalColor;
    targetColor = flashColor;
    sideNormal_ = normalColor;
    sideFlash_ = flashColor;
    currentHP = HP;
    moveSpeed = initialMoveSpeed;
    currentMoveDir = initialMoveDir;
    currentSearchDir = initialSearchDir;
    if (SceneObject* fx = explosion_OppositeCamp.Get()) fx->SetActive(false);
}

void Enemy::Awake() {
    // Guards OnFirstActive and the look search, so they run once per creation.
    if (firstActiveDone_) return;
    firstActiveDone_ = true;
    // The looks are looked up once; changing the look later never searches by name.
    lookSprites_.clear();
    // Without a library the list stays empty and LateUpdate sets the sprite by name instead.
    if (engine::SpriteLibrary* lib = engine::SpriteLibrary::Current())
        for (const std::string& name : looks)
            lookSprites_.push_back(lib->GetHandle(name));
    OnFirstActive();
}

void Enemy::OnEnable() {
    RegisterLive();
}

void Enemy::OnDisable() {
    UnregisterLive();
    flashQueued_ = false;
    flashing_ = false;
    // Disabling can cut a forced move short, and a flag left true would make SetVelocity ignore
    // every later call.
    isForcedMoving = false;
}

void Enemy::OnDestroy() {
    UnregisterLive();
}

void Enemy::ResetEnemy() {
    // Routines stop first, so a forced move cannot go on driving the body after the reset.
    // ResetNewState comes last, letting subclasses build on the restored base values.
    StopAllRoutines();
    TransitionToMoveState();
    ResetState();
    ResetAnimation();
    ResetNewState();
}

// Puts the fields back to their configured values for the next life. It clears effect flags
// directly, so whatever a timer would have undone at its end must be undone here as well.
void Enemy::ResetState() {
    currentHP = HP;
    moveSpeed = initialMoveSpeed;
    currentMoveDir = initialMoveDir;
    currentSearchDir = initialSearchDir;
    ApplyColor(initialColor);
    dsIndex = 0;
    currentColor = normalColor;
    targetColor = flashColor;
    sideNormal_ = normalColor;
    sideFlash_ = flashColor;
    gameObject().SetTag(initialTag);
    gameObject().SetLayer(initialLayerIndex);
    if (auto* c = coll_.Get()) c->SetEnabled(true);
    if (auto* b = rb_.Get()) {
        b->SetVelocity({0, 0});
        // A stopped Moving routine never reaches the line that gives the body its old type back,
        // so the template's type is restored here.
        b->SetBodyType(templateBodyType_);
    }
    isTransitionOppositeCamp = false;
    if (SceneObject* fx = explosion_OppositeCamp.Get()) fx->SetActive(false);
    isForcedMoving = false;
    isInProtectedState = false;
    isInDamageLesserState = false;
    isInSlowDownState = false;
    isInExcitedState = false;
    isInWalkBackwardState = false;
    isInRestState = false;
    isInLinkedState = false;
    slowDownState_Duration = excitedState_Duration = walkBackwardState_Duration = 0;
    restState_Duration = linkedState_Duration = 0;
    HideCharges();
    // With the linked flag cleared, Linked_Timer will no longer take this enemy off the manager's
    // list.
    if (EnemiesManager* m = EnemiesManager::Instance()) m->RemoveLinkedObject(&gameObject());
    transform().SetLocalScale(initialLocalScale);
    flashQueued_ = false;
    flashing_ = false;
}

void Enemy::ResetAnimation() {
    anim_.SetFloat(moveSpeedFloat, moveSpeed_Animator);
    anim_.SetFloat(attackSpeedFloat, attackSpeed_Animator);
}

void Enemy::HideCharges() {
    for (auto& h : electricCharges)
        if (SceneObject* o = h.Get()) o->SetActive(false);
}

// ---------------------------------------------------------------- frame

void Enemy::Update() {
    switch (enemyState) {
        case EnemyState::MoveBehaviour:
            MoveUpdate();
            break;
        case EnemyState::AttackBehaviour:
            AttackUpdate();
            break;
        case EnemyState::RestBehaviour:
            RestUpdate();
            break;
    }
    // A hit in frame 10 is painted in the first update after it, at the earliest in frame 11. The
    // flash end only moves later, so a short flash cannot cut a longer one.
    if (flashQueued_ && engine::Time::frameCount() > flashQueuedFrame_) {
        flashQueued_ = false;
        ApplyColor(targetColor);
        flashing_ = true;
        flashEnd_ = std::max(flashEnd_, engine::Time::time() + flashQueuedTime_);
    }
    if (flashing_ && engine::Time::time() >= flashEnd_) {
        flashing_ = false;
        // Uses currentColor and not normalColor, so a slowed, excited or converted enemy gets its
        // own tint back.
        ApplyColor(currentColor);
    }
}

void Enemy::LateUpdate() {
    // The enemy may have died during this frame's update; its look no longer matters then.
    if (!IsOnField()) return;
    AdvanceClip(engine::Time::deltaTime());
    // Asked again because advancing the clip may itself take the enemy off the field.
    if (!IsOnField()) return;
    const int look = LookIndex();
    // The sprite is set only when the look changes. An index outside looks is ignored and the last
    // picture stays.
    if (look != lookShown_ && look >= 0 && static_cast<size_t>(look) < looks.size()) {
        lookShown_ = look;
        const size_t i = static_cast<size_t>(look);
        if (auto* r = spriteRenderer_.Get()) {
            if (engine::Sprite* sprite = i < lookSprites_.size() ? lookSprites_[i].Get() : nullptr)
                r->SetSprite(sprite);
            else
                r->SetSprite(looks[i]);
        }
    }
}

void Enemy::MoveUpdate() {
    anim_.SetBool(attackBool, false);
    SetVelocity(currentMoveDir * moveSpeed);
}

void Enemy::AttackUpdate() {
    SetVelocity({0, 0});
}

void Enemy::RestUpdate() {
    // Zeroed each frame to hold the pose, so leaving the rest state needs ResetAnimation.
    anim_.SetFloat(moveSpeedFloat, 0);
    anim_.SetFloat(attackSpeedFloat, 0);
    SetVelocity({0, 0});
}

void Enemy::SetVelocity(Vec2 v) {
    // A forced move drives the body itself until it arrives.
    if (isForcedMoving) return;
    if (auto* b = rb_.Get()) b->SetVelocity(v);
}

void Enemy::ApplyColor(engine::Color c) {
    if (auto* r = spriteRenderer_.Get()) r->color = c;
}

void Enemy::SetSortingOrder(int layerIndex) {
    sortingOrderIndex = layerIndex;
    if (auto* r = spriteRenderer_.Get()) r->sortingOrder = layerIndex;
}

// ---------------------------------------------------------------- damage and death

void Enemy::PlayHitSound() {
    enemysound::Play(&SoundManager::BulletHitClip);
}

// Applies a hit without asking about protection; the callers have done that. validity decides only
// whether the hit sound plays. The flash is queued before TransitionByHP, so that a deadly hit's
// reset clears it again.
void Enemy::SubtractHP(int amount, bool validity) {
    currentHP -= amount;
    if (validity) PlayHitSound();
    if (gameObject().activeInHierarchy()) FlashColor(kFlashTime);
    TransitionByHP();
}

void Enemy::Damage(int damage, bool validity) {
    if (isInProtectedState || !IsOnField()) return;
    // In this state the hit's own size does not matter: each one costs kLesserDamage.
    SubtractHP(isInDamageLesserState ? kLesserDamage : damage, validity);
}

// Skips both the protected and the lesser-damage state, so the full amount is taken.
void Enemy::DirectDamage(int damage, bool validity) {
    if (!IsOnField()) return;
    SubtractHP(damage, validity);
}

// Only notes the request; Update paints it. A second call before the painting replaces the waiting
// time and frame.
void Enemy::FlashColor(float time) {
    flashQueued_ = true;
    flashQueuedFrame_ = engine::Time::frameCount();
    flashQueuedTime_ = time;
}

void Enemy::TransitionByHP() {
    if (currentHP > 0 || !IsOnField()) return;
    // Spawned before DestroyEnemy, which clears this flag and parks the enemy.
    if (isSwpanFallingObjects)
        if (EnemiesManager* m = EnemiesManager::Instance())
            m->SpawnRandomFallingObject(transform().position());
    DestroyEnemy();
}

void Enemy::DestroyEnemy() {
    // Two hits in one step, or a buffered hit after a kill: the second death does nothing.
    if (!IsOnField()) return;
    StopAllRoutines();
    TransitionToMoveState();
    ResetState();
    ResetAnimation();
    ResetNewState();
    // The effect copies the enemy's position, so it is placed before the object goes back to the
    // pool.
    SpwanDestroyEffect();
    // ResetState leaves this flag alone; without this line a reused enemy would drop objects again
    // unasked.
    isSwpanFallingObjects = false;
    ObjectPool::Return(&gameObject());
}

void Enemy::SpwanDestroyEffect() {
    if (destroyEffectTemplate.empty()) return;
    ObjectPool* pool = ObjectPool::Instance();
    SceneObject* fx = pool ? pool->GetObject(destroyEffectTemplate) : nullptr;
    if (!fx) return;  // a template the pool cannot supply is skipped
    fx->transform().SetPosition(transform().position());
    if (auto* e = fx->GetComponent<EnemyEffect>()) e->DestroyExplosion(kDestroyEffectTime);
}

void Enemy::ResetHP() {
    currentHP = HP;
    TransitionByHP();
}

void Enemy::SetCurrentHP(int value) {
    // Values outside 0 to HP are clamped, so a negative value becomes 0 and kills.
    currentHP = std::clamp(value, 0, HP);
    TransitionByHP();
}

// Adds a share of the full HP, not of what is left. With HP 500, currentHP 450 and ratio 0.25 the
// sum is 575, capped at 500. TransitionByHP follows so that subclasses can match their state to
// the new value.
void Enemy::ReturnSomeHP(float ratio) {
    const long long add = static_cast<long long>(static_cast<double>(HP) * ratio);
    currentHP = static_cast<int>(std::min<long long>(HP, static_cast<long long>(currentHP) + add));
    TransitionByHP();
}

// ---------------------------------------------------------------- generator contact

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    TriggerContact(other);
}

// Trades the enemy for power: the touched generator loses amountOfPowerLoss and the enemy dies.
// Calling DestroyEnemy directly skips TransitionByHP, so no falling object is spawned.
void Enemy::TriggerContact(engine::Collider2D& other) {
    if (!other.hasOwner() || !other.gameObject().CompareTag("ElecticGenerator")) return;
    // Parked already (a second generator in the same step), or fighting for the defenders.
    if (!IsOnField() || isTransitionOppositeCamp) return;
    enemysound::Play(&SoundManager::DJClip);
    auto* gen = other.gameObject().GetComponent<ElecticGenerator>();
    PowerManager* pm = PowerManager::Instance();
    if (!gen || !pm) return;
    pm->UpdateElectricViews(gen->GetIndexOfElecticGenerator(), amountOfPowerLoss, false);
    DestroyEnemy();
}

// ---------------------------------------------------------------- status effects

void Enemy::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // Excitement pauses the slow-down. Slowed with 2 s left and then excited for 3 s, the enemy
    // still has those 2 s to run afterwards.
    if (isInSlowDownState && !isInExcitedState) SlowDown_Timer(dt);
    Excited_Timer(dt);
    WalkBackward_Timer(dt);
    Rest_Timer(dt);
    Linked_Timer(dt);
}

// Returns to the colours of the side the enemy fights for now, so an effect ending on a converted
// enemy does not show the old side's tint.
void Enemy::RestoreSideTint() {
    currentColor = sideNormal_;
    targetColor = sideFlash_;
    ApplyColor(currentColor);
}

void Enemy::EndSpeedEffect() {
    moveSpeed = initialMoveSpeed;
    RestoreSideTint();
    anim_.SetFloat(moveSpeedFloat, moveSpeed_Animator);
    anim_.SetFloat(attackSpeedFloat, attackSpeed_Animator);
}

// Ignored while excited. A repeated call replaces the speed and the remaining time instead of
// adding to them; the speed itself takes hold in the next SlowDown_Timer.
void Enemy::SpecialEffect_SlowDown(float newSpeed, float duration) {
    if (isInExcitedState) return;
    lowSpeed = newSpeed;
    slowDownState_Duration = duration;
    isInSlowDownState = true;
    currentColor = normalColor_SD;
    targetColor = flashColor_SD;
    anim_.SetFloat(moveSpeedFloat, 0.2f);
    anim_.SetFloat(attackSpeedFloat, 0.5f);
}

void Enemy::SlowDown_Timer(float dt) {
    moveSpeed = lowSpeed;
    // Painting during a flash would hide it; Update sets currentColor itself when the flash ends.
    if (!flashing_) ApplyColor(currentColor);
    slowDownState_Duration -= dt;
    if (slowDownState_Duration <= 0) {
        isInSlowDownState = false;
        EndSpeedEffect();
    }
}

void Enemy::SpecialEffect_Excited(float newSpeed, float duration) {
    // Unlike the slow-down, a running excitement is neither restarted nor extended.
    if (isInExcitedState) return;
    highSpeed = newSpeed;
    excitedState_Duration = duration;
    isInExcitedState = true;
    currentColor = normalColor_XF;
    targetColor = flashColor_XF;
    anim_.SetFloat(moveSpeedFloat, 1);
    anim_.SetFloat(attackSpeedFloat, 1);
}

void Enemy::Excited_Timer(float dt) {
    if (!isInExcitedState) return;
    moveSpeed = highSpeed;
    if (!flashing_) ApplyColor(currentColor);
    excitedState_Duration -= dt;
    if (excitedState_Duration <= 0) {
        isInExcitedState = false;
        EndSpeedEffect();
    }
}

void Enemy::SpecialEffect_WalkBackward(float duration) {
    if (isInProtectedState) return;
    isInWalkBackwardState = true;
    walkBackwardState_Duration = duration;
    // Mirrors the picture: an x scale of 1 becomes -1. It starts from the initial scale, so a
    // repeated call does not flip it back.
    transform().SetLocalScale({-initialLocalScale.x, initialLocalScale.y, initialLocalScale.z});
}

void Enemy::WalkBackward_Timer(float dt) {
    if (!isInWalkBackwardState) return;
    // Resting stays resting: walking backward does not thaw a frozen enemy.
    if (!isInRestState) TransitionToMoveState();
    walkBackwardState_Duration -= dt;
    if (walkBackwardState_Duration <= 0) {
        isInWalkBackwardState = false;
        transform().SetLocalScale(initialLocalScale);
    }
}

void Enemy::SpecialEffect_Rest(float duration) {
    if (isInProtectedState) return;
    // Replaces the time left: a 1 s rest given with 3 s remaining ends after 1 s.
    restState_Duration = duration;
    isInRestState = true;
    TransitionToRestUpdate();
}

void Enemy::Rest_Timer(float dt) {
    if (!isInRestState) return;
    restState_Duration -= dt;
    if (restState_Duration <= 0) {
        isInRestState = false;
        TransitionToMoveState();
        // RestUpdate has set both animator speeds to 0; without this the enemy would move with a
        // frozen picture.
        ResetAnimation();
    }
}

void Enemy::SpecialEffect_Linked(float duration, int index) {
    if (isInProtectedState) return;
    EnemiesManager* m = EnemiesManager::Instance();
    if (!m) return;
    // Only the first link joins the manager's list and lights a charge. A further call merely
    // restarts the time, so a different index then has no effect.
    if (!isInLinkedState) {
        m->AddLinkedObject(&gameObject());
        if (index >= 0 && static_cast<size_t>(index) < electricCharges.size())
            if (SceneObject* o = electricCharges[static_cast<size_t>(index)].Get()) o->SetActive(true);
    }
    isInLinkedState = true;
    linkedState_Duration = duration;
}

void Enemy::Linked_Timer(float dt) {
    if (!isInLinkedState) return;
    linkedState_Duration -= dt;
    if (linkedState_Duration <= 0) {
        isInLinkedState = false;
        if (EnemiesManager* m = EnemiesManager::Instance()) m->RemoveLinkedObject(&gameObject());
        HideCharges();
    }
}

// ---------------------------------------------------------------- change of side

void Enemy::SpecialEffect_TransitionOppositeCamp(int typeIndex, int colorIndex, bool isResetHp,
                                                 bool isShowEffect) {
    if (!IsOnField()) return;
    // HP, level and position are read before ResetState, which puts HP back to full and the level
    // to 0.
    const int hp = currentHP;
    const int level = dsIndex;  // the terrain level survives the change of side
    const Vec3 p = transform().position();
    currentPosition = {p.x, p.y};
    StopAllRoutines();
    TransitionToMoveState();
    ResetState();
    ResetAnimation();
    ResetNewState();
    dsIndex = level;
    if (!isResetHp) {
        currentHP = hp;
        // Lets a subclass rebuild its stage from the kept HP, and ends an enemy that has none
        // left.
        TransitionByHP();
        if (!IsOnField()) return;  // it died of its wounds on the way
    }
    // Must follow ResetState, which clears it. From here on TriggerContact ignores generators.
    isTransitionOppositeCamp = true;
    if (SceneObject* fx = explosion_OppositeCamp.Get()) fx->SetActive(isShowEffect);
    if (colorIndex == 1) {
        sideNormal_ = normalColor_TOC_1;
        sideFlash_ = flashColor_TOC_1;
    } else {
        sideNormal_ = normalColor_TOC_0;
        sideFlash_ = flashColor_TOC_0;
    }
    // Needs the side colours chosen just above, since it copies them into the current pair.
    RestoreSideTint();
    gameObject().SetTag(newTag);
    gameObject().SetLayer(newLayerIndex);
    currentMoveDir = {1, 0};
    currentSearchDir = {1, 0};
    // Any type but 0 is mirrored to face its new direction. Type 0 instead takes lesser damage,
    // stands 0.2 higher and is scaled to 1.2.
    if (typeIndex != 0) {
        transform().SetLocalScale({-initialLocalScale.x, initialLocalScale.y, initialLocalScale.z});
    } else {
        isInDamageLesserState = true;
        transform().SetPosition({currentPosition.x, currentPosition.y + 0.2f, p.z});
        // Body and transform are moved together, so neither keeps the old height.
        if (auto* b = rb_.Get()) b->SetPosition({currentPosition.x, currentPosition.y + 0.2f});
        transform().SetLocalScale({1.2f, 1.2f, initialLocalScale.z});
    }
    // Called last, so a subclass finds side, tag, layer, direction and scale already set.
    OtherMethod_TOC(typeIndex);
}

// ---------------------------------------------------------------- forced move

void Enemy::MoveToTargetPoint(Vec2 targetPoint) {
    if (!IsOnField()) return;
    StartRoutine("Moving", Moving(targetPoint));
}

// Steers the body to the point over several frames. While isForcedMoving is true, SetVelocity does
// nothing, so the behaviours cannot disturb the course. The body is kinematic on the way and gets
// its former type back on arrival.
engine::Routine Enemy::Moving(Vec2 targetPoint) {
    engine::Rigidbody2D* b = rb_.Get();
    const engine::RigidbodyType2D oldType = b ? b->bodyType : engine::RigidbodyType2D::Kinematic;
    if (b) b->SetBodyType(engine::RigidbodyType2D::Kinematic);
    isForcedMoving = true;
    double elapsed = 0;
    for (;;) {
        const Vec3 p = transform().position();
        const Vec2 d{targetPoint.x - p.x, targetPoint.y - p.y};
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        // The time limit ends the move for an enemy that cannot get there, for example one whose
        // moveSpeed is 0.
        if (dist <= kArriveDistance || elapsed >= kForcedMoveTimeout) break;
        // Capped at the remaining distance per step, so the move never overshoots.
        const float speed = std::min(moveSpeed, dist / engine::Time::fixedDeltaTime());
        const Vec2 dir = dist < 0.00001f ? Vec2{0, 0} : Vec2{d.x / dist, d.y / dist};
        // The handle is read again after each wait, because the body may have gone in the
        // meantime.
        if ((b = rb_.Get())) b->SetVelocity(dir * speed);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    const Vec3 p = transform().position();
    // Only y snaps to the target, putting the enemy exactly on its row; x stays where the move
    // ended, also after a timeout.
    transform().SetPosition({p.x, targetPoint.y, p.z});
    if ((b = rb_.Get())) {
        b->SetPosition({p.x, targetPoint.y});
        b->SetVelocity({0, 0});
        b->SetBodyType(oldType);
    }
    isForcedMoving = false;
}

// Running values such as currentHP and moveSpeed are left out, since OnCreate and ResetState
// derive them from the fields listed here.
LW_REGISTER(Enemy) {
    t.Field("destroyEffectTemplate", &Enemy::destroyEffectTemplate);
    t.Field("initialTag", &Enemy::initialTag);
    t.Field("newTag", &Enemy::newTag);
    t.Field("initialLayerIndex", &Enemy::initialLayerIndex);
    t.Field("newLayerIndex", &Enemy::newLayerIndex);
    t.Field("HP", &Enemy::HP);
    t.Field("initialMoveSpeed", &Enemy::initialMoveSpeed);
    t.Field("initialMoveDir", &Enemy::initialMoveDir);
    t.Field("initialSearchDir", &Enemy::initialSearchDir);
    t.Field("moveSpeed_Animator", &Enemy::moveSpeed_Animator);
    t.Field("attackSpeed_Animator", &Enemy::attackSpeed_Animator);
    t.Field("amountOfPowerLoss", &Enemy::amountOfPowerLoss);
    t.Field("normalColor", &Enemy::normalColor);
    t.Field("flashColor", &Enemy::flashColor);
    t.Field("isSwpanFallingObjects", &Enemy::isSwpanFallingObjects);
    t.Field("isEnableToTransitionCamp", &Enemy::isEnableToTransitionCamp);
    t.Field("explosion_OppositeCamp", &Enemy::explosion_OppositeCamp);
    t.Field("electricCharges", &Enemy::electricCharges);
    t.Field("looks", &Enemy::looks);
    t.Method("OnAttackState", &Enemy::OnAttackState);
    t.Method("DestroyEnemy", &Enemy::DestroyEnemy);
    t.Method("ResetEnemy", &Enemy::ResetEnemy);
}
