/*
 * Turns a dial hand down to its armed angle, then watches a circle for an enemy, seats the one
 * found and carries it up to be destroyed together with the prop. isActive and flying_ mark the
 * phase: both are false while the dial runs, isActive alone while armed, flying_ alone in the air.
 * Initialize starts Arming, Update probes once armed, and Seize hands control to the TakeOff
 * routine. Restore brings the parts back to the starting look, so routines must be stopped before
 * it runs.
 */
#include "game/props/prop_khzy.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/battle/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/sound/sound_manager.h"

namespace PropManagement {

void Prop_KHZY::OnCreate() {
    Prop::OnCreate();
    // Kept because Restore, Arming and EnableImmediately all turn the hand back to this angle.
    if (engine::SceneObject* h = hand.Get()) initialHandRotation = h->transform().localEulerZ();
    if (!point.Get() && hasOwner())
        if (engine::Transform* t = transform().Find("Point")) point.Reset(&t->gameObject());
}

// fmod keeps the sign, so negative results are lifted by a turn: -30 reads 330, and 725 reads 5. A
// missing hand reads 0.
float Prop_KHZY::HandAngle() const {
    const engine::SceneObject* h = hand.Get();
    if (!h) return 0;
    float a = std::fmod(h->transform().localEulerZ(), 360.f);
    if (a < 0) a += 360.f;
    return a;
}

void Prop_KHZY::Show(const engine::Handle<engine::SceneObject>& part, bool on) {
    if (engine::SceneObject* o = part.Get()) o->SetActive(on);
}

void Prop_KHZY::ShowDial(bool on) {
    engine::SceneObject* h = hand.Get();
    engine::Transform* dial = h ? h->transform().parent() : nullptr;
    // A hand hanging directly on the prop has no dial of its own; switching off its parent would
    // switch off the whole prop.
    if (dial && dial != &transform()) dial->gameObject().SetActive(on);
}

void Prop_KHZY::Restore() {
    isActive = false;
    flying_ = false;
    if (engine::SceneObject* h = hand.Get()) h->transform().SetLocalEulerZ(initialHandRotation);
    ShowDial(true);
    Show(shadow, true);
    Show(effect, false);
}

void Prop_KHZY::Initialize() {
    // Stopped first, or an old Arming or TakeOff would go on moving the parts restored below.
    StopAllRoutines();
    DestroyRiders();
    Restore();
    StartRoutine("Arming", Arming());
}

void Prop_KHZY::ResetState() {
    StopAllRoutines();
    CancelInvoke();
    DestroyRiders();
    Restore();
}

void Prop_KHZY::EnableImmediately() {
    // In flight the call is ignored: stopping the routines would end TakeOff before it removes the
    // riders and the prop.
    if (flying_) return;
    StopAllRoutines();
    if (engine::SceneObject* h = hand.Get()) h->transform().SetLocalEulerZ(initialHandRotation);
    ShowDial(false);
    isActive = true;
}

// A hand starting at 300 degrees needs (300 - 2) / 20 = 14.9 seconds. The hand is fetched anew
// each frame since it may vanish during the wait; without one the prop arms at once.
engine::Routine Prop_KHZY::Arming() {
    for (;;) {
        engine::SceneObject* h = hand.Get();
        // The margin above zero matters because HandAngle wraps: a hand stepping past 0 would read
        // almost 360 and go round again.
        if (!h || HandAngle() <= kArmedAngle) break;
        engine::Transform& t = h->transform();
        t.SetLocalEulerZ(t.localEulerZ() - kHandSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    if (engine::SceneObject* h = hand.Get()) h->transform().SetLocalEulerZ(initialHandRotation);
    ShowDial(false);
    isActive = true;
}

void Prop_KHZY::Update() {
    if (!isActive) return;
    const engine::Vec3 p = transform().position();
    engine::Collider2D* c =
        engine::Physics2D::OverlapCircle({p.x, p.y}, kReach, static_cast<uint32_t>(targetLayer));
    // Only this one collider is considered; if it is unsuitable, the next frame probes again.
    if (!c || !c->hasOwner() || !c->gameObject().activeInHierarchy()) return;
    if (Enemy* enemy = c->gameObject().GetComponent<Enemy>()) Seize(*enemy);
}

void Prop_KHZY::Seize(Enemy& enemy) {
    // Cleared first so that Update cannot seize a second enemy.
    isActive = false;
    engine::SceneObject* seat = point.Get();
    engine::Transform& seatT = seat ? seat->transform() : transform();
    enemy.transform().SetParent(&seatT, false);
    enemy.transform().SetLocalPosition({0, 0, 0});
    enemy.TransitionToRestUpdate();
    if (engine::Rigidbody2D* b = enemy.body()) b->SetVelocity({0, 0});
    if (engine::Collider2D* c = enemy.collider()) c->SetEnabled(false);
    // The cell is given up at the seizure, not after the flight.
    LeaveCell();
    if (SoundManager* s = SoundManager::Instance()) s->Prop_KHZYClip();
    StartRoutine("TakeOff", TakeOff());
}

engine::Routine Prop_KHZY::TakeOff() {
    flying_ = true;
    ShowDial(false);
    Show(shadow, false);
    Show(effect, true);
    const engine::Vec3 start = transform().position();
    const engine::Vec3 target = start + engine::Vec3{0, kLiftHeight, 0};
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots, say 4.02 / 4 = 1.005, and is clamped to 1. Without a
        // curve the rise is even: after 1 of 4 seconds k is 0.25, a height of 10.
        const float k = engine::Mathf::Clamp01(speedCurve.empty() ? elapsed / duration
                                                                  : speedCurve.Evaluate(elapsed / duration));
        transform().SetPosition(start + (target - start) * k);
        KeepRidersStill();
        co_await engine::NextFrame();
    }
    // Reaches full height even if the curve ends below 1 or a zero duration skipped the loop.
    transform().SetPosition(target);
    DestroyRiders();
    DestroyProp();
}

void Prop_KHZY::KeepRidersStill() {
    engine::SceneObject* seat = point.Get();
    if (!seat) return;
    // A stun that wears off in the air would send the rider walking off the seat.
    for (engine::Transform* child : seat->transform().children())
        if (auto* enemy = child->gameObject().GetComponent<Enemy>())
            if (enemy->IsOnField() && enemy->enemyState != EnemyState::RestBehaviour)
                enemy->TransitionToRestUpdate();
}

void Prop_KHZY::DestroyRiders() {
    engine::SceneObject* seat = point.Get();
    if (!seat) return;
    engine::Transform& t = seat->transform();
    // Back to front: a destroyed rider leaves the seat for its pool holder.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::Transform* child = t.GetChild(i);
        if (!child) continue;
        engine::SceneObject& o = child->gameObject();
        auto* enemy = o.GetComponent<Enemy>();
        if (!enemy) continue;
        // An enemy on the field ends through its own DestroyEnemy; one no longer there only has
        // its object handed back.
        if (enemy->IsOnField()) {
            enemy->DestroyEnemy();
        } else if (ObjectPool* pool = ObjectPool::Instance()) {
            // Switched off with the lifter: the pool must get it back, not the seat.
            pool->PushObject(&o);
        } else {
            // With no pool to take it, the object is at least detached from the seat.
            o.transform().SetParent(nullptr, true);
        }
    }
}

LW_REGISTER(Prop_KHZY) {
    t.Base<Prop>();
    t.Field("hand", &Prop_KHZY::hand);
    t.Field("shadow", &Prop_KHZY::shadow);
    t.Field("effect", &Prop_KHZY::effect);
    t.Field("point", &Prop_KHZY::point);
    t.Field("speedCurve", &Prop_KHZY::speedCurve);
    t.Field("targetLayer", &Prop_KHZY::targetLayer);
    t.Field("duration", &Prop_KHZY::duration);
    t.Method("EnableImmediately", &Prop_KHZY::EnableImmediately);
}

}  // namespace PropManagement
