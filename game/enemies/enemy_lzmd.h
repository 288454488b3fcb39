#pragma once
#include "game/enemies/armoured_striker.h"

// A walker under a road barrel: stages at 400, 300, 200 and 150 HP.
class Enemy_LZMD : public ArmouredStriker {
    LW_COMPONENT(Enemy_LZMD)

protected:
    std::array<int, 4> Bands() const override { return {400, 300, 200, 150}; }
};
