#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// A short-lived pooled effect (death puff, hit spark) that goes back to the pool by itself.
class EnemyEffect : public engine::Component {
    LW_COMPONENT(EnemyEffect)
public:
    // Parks the effect after `time` seconds of game time.
    void DestroyExplosion(float time);
    float remaining() const { return remaining_; }

    void OnEnable() override { remaining_ = -1; }
    void Update() override;

private:
    float remaining_ = -1;  // below 0: not counting
};
