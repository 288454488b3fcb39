/*
 * Switches a generator between its running and dark looks and works its night light. OnCreate
 * looks up the parts and enters the running state, and a later call to TransitionToInactiveState
 * darkens it. Both transitions set isPowerEnough, which Update reads on every run together with
 * the global light level to show or hide the night light.
 */
#include "game/economy/electric_generator.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"

namespace {
engine::SceneObject* Child(engine::Transform& t, int i) {
    engine::Transform* c = t.GetChild(i);
    return c ? &c->gameObject() : nullptr;
}
}  // namespace

void ElecticGenerator::OnCreate() {
    coll_.Reset(GetComponent<engine::Collider2D>());
    animator_.Reset(GetComponent<engine::Animator>());
    renderer_.Reset(GetComponent<engine::SpriteRenderer>());
    // Children are found by position, so reordering them in the template would swap the link
    // point, light and effect. A missing child leaves its handle empty, and Show then does
    // nothing.
    connectPoint_.Reset(Child(transform(), 1));
    light_.Reset(Child(transform(), 2));
    dl_.Reset(Child(transform(), 3));
    TransitionToActiveState();
    Show(light_, false);
}

void ElecticGenerator::Show(const engine::Handle<engine::SceneObject>& h, bool shown) {
    // SetActive is called only on a real change, since Update asks for the same state again and
    // again.
    if (engine::SceneObject* o = h.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

engine::Transform* ElecticGenerator::ConnectPoint() const {
    engine::SceneObject* o = connectPoint_.Get();
    // Falls back to the generator's own transform, so callers get a usable point even without the
    // link child.
    return o ? &o->transform() : &transform();
}

void ElecticGenerator::TransitionToActiveState() {
    isPowerEnough = true;
    Show(dl_, true);
    if (engine::Animator* a = animator_.Get()) a->SetBool("isActive", true);
    if (engine::SpriteRenderer* r = renderer_.Get()) r->SetSprite(runningSprite);
}

void ElecticGenerator::TransitionToInactiveState() {
    isPowerEnough = false;
    Show(dl_, false);
    if (engine::Collider2D* c = coll_.Get()) c->SetEnabled(false);  // enemies no longer touch it
    if (engine::Animator* a = animator_.Get()) a->SetBool("isActive", false);
    if (engine::SpriteRenderer* r = renderer_.Get()) r->SetSprite(darkSprite);
    Show(light_, false);
}

void ElecticGenerator::Update() {
    // The night light: only a running generator shows it, and only after dark.
    if (isPowerEnough && engine::Light2D::GlobalIntensity() <= kNightIntensity)
        TurnOnLight();
    else
        TurnOffLight();
}

void ElecticGenerator::TurnOnLight() {
    // With isUseLight false this hides the light, even at night.
    Show(light_, isUseLight);
}
void ElecticGenerator::TurnOffLight() {
    Show(light_, false);
}

bool ElecticGenerator::isLightShown() const {
    const engine::SceneObject* o = light_.Get();
    return o && o->activeSelf();
}

// isPowerEnough is not registered as a field; OnCreate sets it to true.
LW_REGISTER(ElecticGenerator) {
    t.Field("index", &ElecticGenerator::index);
    t.Field("isUseLight", &ElecticGenerator::isUseLight);
    t.Field("runningSprite", &ElecticGenerator::runningSprite);
    t.Field("darkSprite", &ElecticGenerator::darkSprite);
}
