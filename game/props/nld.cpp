/*
 * Takes the blows for a shield and shows its wear by blinking the sprite's alpha. Damage compares
 * the remaining hit points with three thresholds and restarts the Blink routine for the stage
 * reached. At 0 or below, DestroyCharacter passes the removal to the Prop_HDFSQ on the same
 * object, so body and prop go together. Initialize refills currentHP and so must run at each
 * placement.
 */
#include "game/props/nld.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/props/prop_hdfsq.h"

namespace PropManagement {

int NLD::RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double frac = v - f;
    if (frac > 0.5) return static_cast<int>(f) + 1;
    if (frac < 0.5) return static_cast<int>(f);
    // Exactly half is left here, and the even one of the two neighbours wins: 22.5 gives 22, while
    // 7.5 gives 8.
    const int lo = static_cast<int>(f);
    return lo % 2 == 0 ? lo : lo + 1;
}

void NLD::OnCreate() {
    Character::OnCreate();
    prop_HDFSQ.Reset(GetComponent<Prop_HDFSQ>());
    stage_ = 0;
}

void NLD::Initialize(int layerIndex) {
    currentHP = HP;
    SetSortingOrder(layerIndex);
}

float NLD::StageAlpha(int stage) const {
    switch (stage) {
        case 1:
            return flickerColor1Alpha;
        case 2:
            return flickerColor2Alpha;
        case 3:
            return flickerColor3Alpha;
        default:
            return initialColor.a;
    }
}

void NLD::SetAlpha(float a) {
    if (engine::SpriteRenderer* sr = spriteRenderer.Get())
        sr->color = {initialColor.r, initialColor.g, initialColor.b, a};
}

bool NLD::Damage(int damage) {
    if (!IsOnField()) return false;
    const int h = HP;
    currentHP -= damage;
    if (currentHP <= 0) {
        DestroyCharacter();  // the emitter goes with it, and its defender is open to blows again
        return false;
    }
    // With HP 30 the thresholds are 22, 15 and 8. So 22 left starts no blink, 21 down to 15 is
    // stage 1, 14 down to 8 is stage 2, and 7 or less is stage 3.
    const int s1 = RoundHalfEven(0.75 * h);
    const int s2 = RoundHalfEven(0.5 * h);
    const int s3 = RoundHalfEven(0.25 * h);
    if (currentHP < s1 && currentHP >= s2)
        StartBlink(1);
    else if (currentHP < s2 && currentHP >= s3)
        StartBlink(2);
    else if (currentHP < s3)
        StartBlink(3);
    return false;
}

void NLD::StartBlink(int stage) {
    // One repeating blink at a time: every hit in a stage starts that stage's blink afresh.
    StopRoutine("Blink");
    stage_ = stage;
    // The resting alpha is the low alpha of the stage before, and stage 0 falls back to the
    // initial one. By default stage 2 shows 0.3 for 0.2 seconds, then 0.5 for 1.8 seconds.
    StartRoutine("Blink", Blink(StageAlpha(stage), StageAlpha(stage - 1)));
}

engine::Routine NLD::Blink(float low, float rest) {
    for (;;) {
        SetAlpha(low);
        co_await engine::Wait(kBlinkTime);
        SetAlpha(rest);
        co_await engine::Wait(kBlinkPeriod - kBlinkTime);
    }
}

void NLD::DestroyCharacter() {
    if (Prop_HDFSQ* p = prop_HDFSQ.Get())
        p->DestroyProp();
    else
        Character::DestroyCharacter();
}

void NLD::ResetNewState() {
    stage_ = 0;
}

LW_REGISTER(NLD) {
    t.Base<CharacterManagement::Character>();
    t.Field("flickerColor1Alpha", &NLD::flickerColor1Alpha);
    t.Field("flickerColor2Alpha", &NLD::flickerColor2Alpha);
    t.Field("flickerColor3Alpha", &NLD::flickerColor3Alpha);
}

}  // namespace PropManagement
