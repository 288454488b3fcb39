#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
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
    engine::Handle<engine::SceneObject> targetInstance;

private:
    bool attacking_ = false;
    bool releasePending_ = false;
    int attacksStarted_ = 0;
};

}  // namespace CharacterManagement
