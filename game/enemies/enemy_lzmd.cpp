/*
 * Registers the type over ArmouredStriker, with no fields of its own.
 */
#include "game/enemies/enemy_lzmd.h"

LW_REGISTER(Enemy_LZMD) {
    t.Base<ArmouredStriker>();
}
