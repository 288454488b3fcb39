#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// STAND-IN until the projectile kinds of the projectile subsystem exist: a straight
// projectile's terrain level and its end, which is all a height step or an edge asks of one.
// Replace with DirectBullet and ScatterBullet (tagged "BulletOfCharacter") and BulletOfEnemy.
class StandinBullet : public engine::Component {
    LW_COMPONENT(StandinBullet)
public:
    int dsIndex = 0;
    int DSIndex() const { return dsIndex; }
    // Back to the pool (or destroyed when there is none); nothing when already parked.
    void DestroyBullet();
    int destroyed = 0;  // how often it really ended
};
