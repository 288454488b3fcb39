/*
 * Registers the type over WalkingStriker, with no fields of its own.
 */
#include "game/enemies/enemy_md.h"

LW_REGISTER(Enemy_MD) {
    t.Base<WalkingStriker>();
}
