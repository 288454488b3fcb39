#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "game/characters/character_state.h"

namespace engine {
class SpriteRenderer;
class Animator;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace CharacterManagement {

// Base of every defender and of everything enemies attack as one. Pooled: "destroying" resets it
// and hands it back to the object pool, and the cell it stood in is free from then on.
class Character : public engine::Component {
    LW_COMPONENT(Character)
public:
    static constexpr float kFogExtraLength = 6;
    static constexpr float kFlashTime = 0.3f;
    static constexpr float kMoveSpeed = 10;
    static constexpr float kArriveDistance = 0.1f;

    engine::Color normalColor = engine::Color::White();
    engine::Color flashColor{1, 0.55f, 0.55f, 1};
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Color initialColor = engine::Color::White();
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Collider2D> coll;
    engine::Handle<engine::Rigidbody2D> rb;
    int HP = 100;
    int currentHP = 100;
    float initialRayLength = 2;
    float rayLength = 2;
    bool isIgnoreSYZD = false;
    bool isProtectedState = false;
    int skillIndex = 0;
    int skillNum = 0;
    float rayLength_SJ = 2;
    int sortingOrderIndex = 0;
    int cardID = 0;
    int dsIndex = 0;
    CharacterState characterState = CharacterState::Enable;

    bool IsIgnoreSYZD() const { return isIgnoreSYZD; }
    void SetIsIgnoreSYZD(bool v) { isIgnoreSYZD = v; }
    bool IsProtectedState() const { return isProtectedState; }
    void SetIsProtectedState(bool v) { isProtectedState = v; }
    int SkillIndex() const { return skillIndex; }
    int SkillNum() const { return skillNum; }
    float RayLength_SJ() const { return rayLength_SJ; }
    int SortingOrderIndex() const { return sortingOrderIndex; }
    int CardID() const { return cardID; }
    void SetCardID(int id) { cardID = id; }
    int DSIndex() const { return dsIndex; }
    void SetDSIndex(int ds) { dsIndex = ds; }

    void OnCreate() override;
    void Update() override;

    virtual void DisableUpdate() {}
    virtual void EnableUpdate() {}
    virtual void TransitionToDisable();
    virtual void TransitionToEnable();
    virtual void SetSortingOrder(int layerIndex);
    virtual void SetRayLength(float length);
    virtual void SetIndex(int skillIndex, int skillNum, int cardID);
    // True when the attacker is hurt back. Nothing happens to a defender that is parked.
    virtual bool Damage(int damage);
    virtual engine::Routine FlashColor(float time);
    virtual void DestroyCharacter();
    virtual void ResetCharacter();
    virtual void ResetState();
    virtual void ResetNewState() {}
    virtual bool TryReplaceTargetCharacter(engine::Transform* cell);
    virtual void MoveToTargetPoint(engine::Vec2 targetPoint);

    // Live on the board: active and not parked in the pool.
    bool IsOnField() const;

protected:
    // The fog rule, after the frame's action so a search uses last frame's length.
    void UpdateRayLength();
    void RunStateUpdate();

private:
    engine::Routine Moving(engine::Vec2 targetPoint);
    void ApplyColor(engine::Color c);
    // A small star at the defender's feet in the colour of its skill variant (bronze, silver,
    // gold), so the player sees which variant stands on the board.
    void ShowSkillMark();
    engine::Handle<engine::SpriteRenderer> skillMark_;
};

}  // namespace CharacterManagement
