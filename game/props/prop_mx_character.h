#pragma once
#include "engine/core/handle.h"
#include "game/characters/character.h"

namespace PropManagement {

class Prop_MX;

// The cap's body, so that enemies can strike a cap standing alone. Its end is the cap's end.
class Prop_MX_Character : public CharacterManagement::Character {
    LW_COMPONENT(Prop_MX_Character)
public:
    engine::Handle<Prop_MX> mx;

    void OnCreate() override;
    void DestroyCharacter() override;
};

}  // namespace PropManagement
