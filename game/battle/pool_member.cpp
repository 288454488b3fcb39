/*
 * Registers the type; its fields are written by the object pool.
 */
#include "game/battle/pool_member.h"

LW_REGISTER(PoolMember) {}
