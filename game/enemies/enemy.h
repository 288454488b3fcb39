#pragma once
#include <string>
#include <vector>
#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/art/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/templates.h"
#include "game/battle/battle_layers.h"
#include "game/enemies/enemy_anim_params.h"
#include "game/enemies/enemy_state.h"

// Base of every attacker: hit points, the move / attack / rest machine, the walk along the row,
// hit flash and tints, timed status effects, the change of side, forced moves, generator contact
// and death back into the pool. A pooled enemy comes back as new through ResetEnemy.
class Enemy : public engine::Component {
    LW_COMPONENT(Enemy)
public:
    static constexpr float kFlashTime = 0.3f;
    static constexpr int kHurtBackDamage = 10;
    static constexpr int kLesserDamage = 6;
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kForcedMoveTimeout = 3;  // game seconds before a stuck forced move snaps
    static constexpr float kDestroyEffectTime = 0.5f;

    Enemy() = default;
    Enemy(const Enemy&) = default;

    // --- template ---
    engine::TemplateRef destroyEffectTemplate;
    std::string initialTag = "Enemy";
    std::string newTag = "Character";
    int initialLayerIndex = battlelayers::kEnemy;
    int newLayerIndex = battlelayers::kCharacter;
    engine::Vec3 initialLocalScale{1, 1, 1};
    int HP = 100;
    int currentHP = 100;
    float initialMoveSpeed = 1;
    float moveSpeed = 1;
    engine::Vec2 initialMoveDir{-1, 0};
    engine::Vec2 currentMoveDir{-1, 0};
    engine::Vec2 initialSearchDir{-1, 0};
    engine::Vec2 currentSearchDir{-1, 0};
    float moveSpeed_Animator = 1;
    float attackSpeed_Animator = 1;
    int amountOfPowerLoss = 100;
    engine::Color initialColor{0.785f, 0.785f, 0.785f, 1};
    engine::Color normalColor{0.785f, 0.785f, 0.785f, 1};
    engine::Color flashColor{1, 1, 1, 1};
    engine::Color normalColor_TOC_0{0.785f, 0, 0.785f, 1};
    engine::Color flashColor_TOC_0{1, 0, 1, 1};
    engine::Color normalColor_TOC_1{0, 0.7f, 0.7f, 0.8f};
    engine::Color flashColor_TOC_1{0, 1, 1, 0.8f};
    engine::Color normalColor_SD{0, 0.785f, 0.785f, 1};
    engine::Color flashColor_SD{0, 1, 1, 1};
    engine::Color normalColor_XF{0.785f, 0.195f, 0, 1};
    engine::Color flashColor_XF{1, 0.195f, 0, 1};
    engine::Color currentColor{0.785f, 0.785f, 0.785f, 1};
    engine::Color targetColor{1, 1, 1, 1};
    bool isSwpanFallingObjects = false;
    bool isForcedMoving = false;
    bool isInProtectedState = false;
    bool isInDamageLesserState = false;
    bool isEnableToTransitionCamp = true;
    engine::Handle<engine::SceneObject> explosion_OppositeCamp;
    bool isTransitionOppositeCamp = false;
    int dsIndex = 0;
    int sortingOrderIndex = 0;
    EnemyState enemyState = EnemyState::MoveBehaviour;
    bool isInSlowDownState = false;
    float lowSpeed = 0;
    float slowDownState_Duration = 0;
    bool isInExcitedState = false;
    float highSpeed = 0;
    float excitedState_Duration = 0;
    bool isInWalkBackwardState = false;
    float walkBackwardState_Duration = 0;
    bool isInRestState = false;
    float restState_Duration = 0;
    engine::Vec2 currentPosition{};
    std::vector<engine::Handle<engine::SceneObject>> electricCharges;
    bool isInLinkedState = false;
    float linkedState_Duration = 0;
    // The look: sprite names the kind picks from by LookIndex(); changed only when it differs.
    std::vector<std::string> looks;

    // Animator parameter ids.
    static const int attackBool;
    static const int moveSpeedFloat;
    static const int attackSpeedFloat;

    // --- properties ---
    int CurrentHP() const { return currentHP; }
    bool IsSwpanFallingObjects() const { return isSwpanFallingObjects; }
    void SetIsSwpanFallingObjects(bool v) { isSwpanFallingObjects = v; }
    int DSIndex() const { return dsIndex; }
    void SetDSIndex(int v) { dsIndex = v; }
    bool IsEnableToTransitionCamp() const { return isEnableToTransitionCamp; }
    bool IsTransitionOppositeCamp() const { return isTransitionOppositeCamp; }
    const EnemyAnimParams& anim() const { return anim_; }
    // Live on the field: active and not parked.
    bool IsOnField() const;
    // Number of enemies active on the field (tunnellers underground included).
    static int LiveCount();

    // --- operations ---
    virtual void SetSortingOrder(int layerIndex);
    virtual void Damage(int damage, bool validity);
    virtual void DirectDamage(int damage, bool validity);
    virtual void TransitionByHP();
    virtual void ResetEnemy();
    virtual void DestroyEnemy();
    void ResetHP();
    void SetCurrentHP(int value);
    void ReturnSomeHP(float ratio);
    virtual void SpecialEffect_SlowDown(float newSpeed, float duration);
    void SpecialEffect_Excited(float newSpeed, float duration);
    virtual void SpecialEffect_WalkBackward(float duration);
    virtual void SpecialEffect_Rest(float duration);
    virtual void SpecialEffect_TransitionOppositeCamp(int typeIndex, int colorIndex, bool isResetHp,
                                                      bool isShowEffect);
    virtual void SpecialEffect_Linked(float duration, int index);
    void MoveToTargetPoint(engine::Vec2 targetPoint);
    // The attack clip's hit frame (an animation event by name).
    virtual void OnAttackState() {}

    void OnCreate() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Rigidbody2D* body() const { return rb_.Get(); }
    engine::SpriteRenderer* renderer() const { return spriteRenderer_.Get(); }
    engine::Collider2D* collider() const { return coll_.Get(); }
    // Rest without a timer: the enemy stands until something else moves it on (a lifter).
    virtual void TransitionToRestUpdate() { enemyState = EnemyState::RestBehaviour; }

protected:
    // Hooks of the kinds.
    virtual void OnFirstActive() {}  // once per object, the first time it is active
    virtual void MoveUpdate();
    virtual void TransitionToMoveState() { enemyState = EnemyState::MoveBehaviour; }
    virtual void AttackUpdate();
    virtual void TransitionToAttackState() { enemyState = EnemyState::AttackBehaviour; }
    virtual void RestUpdate();
    virtual void TriggerContact(engine::Collider2D& other);
    virtual void ResetState();
    virtual void ResetAnimation();
    virtual void ResetNewState() {}
    virtual void FlashColor(float time);
    virtual void SpwanDestroyEffect();
    virtual void OtherMethod_TOC(int) {}
    // Which entry of `looks` to show now.
    virtual int LookIndex() const { return 0; }
    // The hit sound of Damage with validity; armoured kinds clang while their armour holds.
    virtual void PlayHitSound();
    // Per-frame work of the attack clip for kinds drawn without an animator.
    virtual void AdvanceClip(float) {}

    void SetVelocity(engine::Vec2 v);
    void ApplyColor(engine::Color c);
    // The resting and flash tints of the side the enemy is on now.
    void RestoreSideTint();
    void SubtractHP(int amount, bool validity);
    bool hasAnimator() const { return animator_.Get() != nullptr; }
    // The creation values of the template (a copy of a live enemy keeps the original's).
    float templateMoveSpeed() const { return templateMoveSpeed_; }
    float templateMoveSpeedAnimator() const { return templateMoveSpeedAnimator_; }

    EnemyAnimParams anim_;

private:
    void SlowDown_Timer(float dt);
    void Excited_Timer(float dt);
    void WalkBackward_Timer(float dt);
    void Rest_Timer(float dt);
    void Linked_Timer(float dt);
    void EndSpeedEffect();
    void HideCharges();
    engine::Routine Moving(engine::Vec2 targetPoint);
    void RegisterLive();
    void UnregisterLive();

    engine::Handle<engine::Rigidbody2D> rb_;
    engine::Handle<engine::Collider2D> coll_;
    engine::Handle<engine::SpriteRenderer> spriteRenderer_;
    engine::Handle<engine::Animator> animator_;
    bool creationCaptured_ = false;
    engine::RigidbodyType2D templateBodyType_{};
    float templateMoveSpeed_ = 1;
    float templateMoveSpeedAnimator_ = 1;
    bool firstActiveDone_ = false;
    engine::Color sideNormal_{0.785f, 0.785f, 0.785f, 1};
    engine::Color sideFlash_{1, 1, 1, 1};
    // Hit flash: shown from the frame after the hit until the last flash ends.
    uint64_t flashQueuedFrame_ = 0;
    bool flashQueued_ = false;
    float flashQueuedTime_ = 0;
    bool flashing_ = false;
    double flashEnd_ = 0;
    int lookShown_ = -1;
    std::vector<engine::Handle<engine::Sprite>> lookSprites_;  // resolved once, when first active
    int liveIndex_ = -1;
};
