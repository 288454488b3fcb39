#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/resources/templates.h"
#include "game/characters/character.h"

namespace BulletManagement {
class DirectBullet;
}

namespace CharacterManagement {

// The search-and-fire cycle every row shooter shares: an enemy must stay in view one interval,
// then the attack animation starts and its hit frame (OnAttackState) releases the shot.
class RowShooter : public Character {
public:
    std::vector<engine::TemplateRef> bulletTemplates;
    engine::Handle<engine::SceneObject> shootPoint;
    engine::Handle<engine::SceneObject> startPoint;
    int enableHitMask = 1 << 8;
    float attackInterval = 2;
    float attackTimer = 0;
    int attackBool = 0;
    // Without an attack animation on the animator, a clock plays its part: the release and
    // the end come this long after the attack starts, and the look swaps while it lasts.
    float releaseTime = 0.25f;
    float attackEndTime = 0.5f;
    std::string idleSprite;
    std::string attackSprite;

    void OnCreate() override;
    void OnEnable() override;
    void EnableUpdate() override;
    void DisableUpdate() override;
    void ResetNewState() override;
    // Hit frame and end of the attack animation.
    void OnAttackState();
    void OnAttackStateExit();

    bool isAttacking() const { return attacking_; }
    int attacksStarted() const { return attacksStarted_; }
    engine::Vec2 targetPosition{0, 0};

protected:
    virtual const char* AttackBoolName() const { return "IsAttack"; }
    virtual bool Search();
    virtual void Release() = 0;
    virtual void PlayCue() {}
    virtual void OnFirstActive() {}
    // The row ray from `from` along +x; remembers what it hit. Fog never lengthens it.
    bool RowRay(const engine::SceneObject* from);
    float SearchLength() const;
    const engine::TemplateRef* TemplateAt(int index) const;
    // A straight projectile from the shoot point along `dir`; null when there is none to take.
    BulletManagement::DirectBullet* FireStraight(const engine::TemplateRef* tmpl, engine::Vec2 dir);
    engine::Vec2 ShootRight() const;
    engine::Vec3 ShootPosition() const;
    void SetAttack(bool on);
    void StartAttack();
    engine::Handle<engine::SceneObject> targetInstance;

private:
    bool HasAttackAnimation() const;
    engine::Routine AttackClock();
    void ShowLook(bool attack);
    bool attacking_ = false;
    bool releasePending_ = false;
    int attacksStarted_ = 0;
};

// The fields and hit-frame calls every row shooter's template can set.
template <class T>
void RegisterRowShooter(engine::TypeBuilder<T>& t) {
    t.template Base<Character>();
    t.Field("bulletTemplates", &T::bulletTemplates);
    t.Field("shootPoint", &T::shootPoint);
    t.Field("startPoint", &T::startPoint);
    t.Field("enableHitMask", &T::enableHitMask);
    t.Field("attackInterval", &T::attackInterval);
    t.Field("releaseTime", &T::releaseTime);
    t.Field("attackEndTime", &T::attackEndTime);
    t.Field("idleSprite", &T::idleSprite);
    t.Field("attackSprite", &T::attackSprite);
    t.Method("OnAttackState", &T::OnAttackState);
    t.Method("OnAttackStateExit", &T::OnAttackStateExit);
}

}  // namespace CharacterManagement
