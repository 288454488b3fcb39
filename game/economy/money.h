#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

// A money pickup: pops out, lies still and can be collected for 10 s, then flies to the counter
// (or another target) and is counted once its flight time has run.
class Money : public engine::Component {
    LW_COMPONENT(Money)
public:
    static constexpr float kPopGravity = 10;
    static constexpr float kLieTime = 10;
    static constexpr float kStartFallTime = 0.4f;
    inline static const engine::Vec2 kNoCounter{-200, 200};

    int increaseAmountOfMoney = 50;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Collider2D> coll;
    engine::Vec2 targetPosition{};
    float moveSpeed = 20;
    float speed = 20;

    void StartFall();
    void RandomFall(engine::Vec3 start, engine::Vec3 end);
    void CollectItem();
    void CollectItem_TargetPos(engine::Vec2 target);
    void DestroyMoney();

    bool isCollected() const { return collected_; }
    bool isCollectable() const;

    void OnCreate() override;
    void OnEnable() override;

private:
    void Pop(float minAngle, float maxAngle, float fallTime);
    void Collect(engine::Vec2 target);
    engine::Routine Fall(float fallTime);
    engine::Routine Move(float moveTime);
    bool collected_ = false;
};
