#pragma once
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/characters/character.h"

namespace PropManagement {

class Prop_HDFSQ;

// The shield body: what enemies strike while a shield stands. It never flashes; it fades by
// stages as its hit points run down, and at 0 the whole shield goes back to the pool.
class NLD : public CharacterManagement::Character {
    LW_COMPONENT(NLD)
public:
    static constexpr float kBlinkPeriod = 2;
    static constexpr float kBlinkTime = 0.2f;

    engine::Handle<Prop_HDFSQ> prop_HDFSQ;
    float flickerColor1Alpha = 0.5f;
    float flickerColor2Alpha = 0.3f;
    float flickerColor3Alpha = 0.15f;

    void OnCreate() override;
    void Initialize(int layerIndex);
    // Ignores the protected flag: the shield itself always takes the blow.
    bool Damage(int damage) override;
    void DestroyCharacter() override;
    void ResetNewState() override;

    // 0 while whole, then 1 to 3 as the shield wears down.
    int Stage() const { return stage_; }
    // Halves go to the even neighbour: 7.5 gives 8, 2.5 gives 2.
    static int RoundHalfEven(double v);

private:
    void StartBlink(int stage);
    float StageAlpha(int stage) const;
    void SetAlpha(float a);
    engine::Routine Blink(float low, float rest);
    int stage_ = 0;
};

}  // namespace PropManagement
