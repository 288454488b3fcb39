#pragma once
#include "game/enemies/walking_striker.h"

// The plain walker: walks its row, stops at the first blocker and strikes it.
class Enemy_MD : public WalkingStriker {
    LW_COMPONENT(Enemy_MD)
};
