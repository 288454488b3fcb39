/*
 * Keeps a blade on a circle around its parent and passes each contact on as damage. Start spreads
 * the siblings evenly over the circle, and Update then lowers the angle and reads the parent's
 * position again each frame, so the ring follows a moving parent. Both leave the placing to Place,
 * which turns angle, radius and centre into a position.
 */
#include "game/projectiles/rotaion_bullet.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/projectiles/bullet_contact.h"

namespace BulletManagement {

void RotaionBullet::OnCreate() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    coll.Reset(GetComponent<engine::Collider2D>());
    if (auto* sr = spriteRenderer.Get()) initialSpriteColor = sr->color;
    if (engine::Transform* p = transform().parent()) centerPosition = p->position();
}

void RotaionBullet::Place() {
    const float rad = angle * engine::Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const engine::Vec3 own = transform().position();
    transform().SetPosition({centerPosition.x + radius * c, centerPosition.y + radius * s, own.z});
    transform().SetEulerZ(angle);
}

void RotaionBullet::Start() {
    engine::Transform* p = transform().parent();
    const int n = p ? p->childCount() : 1;
    const int i = p ? transform().GetSiblingIndex() : 0;
    if (p) centerPosition = p->position();
    // With four children the indexes 0 to 3 give 0, 90, 180 and 270 degrees. All children of the
    // parent count, so one that is not a blade leaves a gap in the ring.
    angle = n > 0 ? 360.f / static_cast<float>(n) * static_cast<float>(i) : 0.f;
    Place();
}

void RotaionBullet::Update() {
    if (engine::Transform* p = transform().parent()) centerPosition = p->position();
    angle -= rotationSpeed * engine::Time::deltaTime();
    // Keeps the angle small over a long life: -365 becomes -5, which is the same direction.
    if (angle <= -360.f) angle += 360.f;
    Place();
}

void RotaionBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    bulletcontact::HitAnyLevel(other.gameObject(), bulletDamage, false);
}

LW_REGISTER(RotaionBullet) {
    t.Field("rotationSpeed", &RotaionBullet::rotationSpeed);
    t.Field("radius", &RotaionBullet::radius);
    t.Field("bulletDamage", &RotaionBullet::bulletDamage);
}

}  // namespace BulletManagement
