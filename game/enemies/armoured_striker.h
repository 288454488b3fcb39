#pragma once
#include <array>

#include "engine/resources/templates.h"
#include "game/enemies/walking_striker.h"

// A walker whose armour wears through in stages and is shed, as a falling piece, when it turns
// weak. The bands are the kind's constants; the look never grows its armour back.
class ArmouredStriker : public WalkingStriker {
    LW_COMPONENT(ArmouredStriker)
public:
    static const int hpPercentFloat;

    engine::TemplateRef dropObjectTemplate;
    float state0_HP_Percent = 1;
    float state1_HP_Percent = 0.83f;
    float state2_HP_Percent = 0.5f;
    float state3_HP_Percent = 0;
    bool isInWeakState = false;

    void TransitionByHP() override;
    // 0 intact, 1 first wear, 2 second wear, 3 weak (armour gone).
    int armourStage() const { return lookStage_; }

protected:
    // Upper limits of the bands, highest first: above [0] nothing changes.
    virtual std::array<int, 4> Bands() const { return {400, 300, 200, 150}; }
    void ResetNewState() override;
    int LookIndex() const override;
    void ShedArmour();

    int lookStage_ = 0;
};
