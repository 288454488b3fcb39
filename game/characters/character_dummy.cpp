/*
 * Registers the dummy defender as a Character, exposing no fields of its own.
 */
#include "game/characters/character_dummy.h"

namespace CharacterManagement {

LW_REGISTER(Character_Dummy) {
    t.Base<Character>();
}

}  // namespace CharacterManagement
