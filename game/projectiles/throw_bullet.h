#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/resources/templates.h"
#include "game/projectiles/bullet_state.h"

namespace engine {
class Rigidbody2D;
class Animator;
}  // namespace engine

namespace BulletManagement {

class Shadow_ThrowBullet;

// A projectile lobbed along a parabola to a point; on landing it leaves its explosion. It sits on
// the first child of the pooled root.
class ThrowBullet : public engine::Component {
    LW_COMPONENT(ThrowBullet)
public:
    static constexpr float kLandDistance = 1;
    static constexpr float kFlightSlack = 0.25f;  // seconds past the expected flight before it lands anyway

    engine::TemplateRef explosionTemplate;
    engine::Handle<engine::SceneObject> shadow;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Animator> animator;
    ThorwBulletState bulletState = ThorwBulletState::Enable;
    engine::Vec2 shootPoint{};
    engine::Vec2 targetPoint{};
    float maxSpeed = 20;
    float minSpeed = 2;
    float speed = 2;
    float a = 0, h = 0, k = 0;
    float t = 0;
    float hight = 8;
    float explosionTime = 0.3f;  // how long an explosion without its own timing stays

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    void SetTarget(engine::Vec2 shootPos, engine::Vec2 targetPos);
    void Parabola();
    virtual void DisableUpdate() {}
    virtual void EnableUpdate() { Parabola(); }
    virtual void SpawnExplosion();

    float flightTime() const { return flightTime_; }
    bool isFlying() const { return flying_; }

private:
    void Land();
    float flightTime_ = 0;
    bool flying_ = false;
    engine::Handle<const engine::SceneObject> explosionProto_;  // explosionTemplate, resolved once
};

}  // namespace BulletManagement
