/*
 * Registers ActivateDJ with no fields, because its presence alone matters.
 */
#include "game/economy/generator_activate_dj.h"

LW_REGISTER(ActivateDJ) {}
