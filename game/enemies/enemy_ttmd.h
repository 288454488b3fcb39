#pragma once
#include "game/enemies/armoured_striker.h"

// A walker in an iron bucket: stages at 800, 550, 300 and 150 HP; hits clang while it holds.
class Enemy_TTMD : public ArmouredStriker {
    LW_COMPONENT(Enemy_TTMD)

protected:
    std::array<int, 4> Bands() const override { return {800, 550, 300, 150}; }
    void PlayHitSound() override;
};
