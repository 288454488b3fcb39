#include "game/props/prop_mx_character.h"

#include "engine/core/scene_object.h"
#include "game/props/prop_mx.h"

namespace PropManagement {

void Prop_MX_Character::OnCreate() {
    Character::OnCreate();
    mx.Reset(GetComponent<Prop_MX>());
}

void Prop_MX_Character::DestroyCharacter() {
    // The cap resets this body too before the object is parked, once.
    if (Prop_MX* m = mx.Get())
        m->DestroyProp();
    else
        Character::DestroyCharacter();
}

LW_REGISTER(Prop_MX_Character) {
    t.Base<CharacterManagement::Character>();
}

}  // namespace PropManagement
