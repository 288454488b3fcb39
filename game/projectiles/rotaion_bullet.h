#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
}  // namespace engine

namespace BulletManagement {

// A blade circling its parent clockwise; it hurts every enemy it touches and is never used up.
class RotaionBullet : public engine::Component {
    LW_COMPONENT(RotaionBullet)
public:
    float rotationSpeed = 200;
    float radius = 5;
    int bulletDamage = 10;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Collider2D> coll;
    engine::Vec3 centerPosition{};
    engine::Color initialSpriteColor = engine::Color::White();
    float angle = 0;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Place();
};

}  // namespace BulletManagement
