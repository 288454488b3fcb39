/*
 * Picks the hit sound from current health: 151 HP still plays JSHitClip, 150 already plays
 * BulletHitClip.
 */
#include "game/enemies/enemy_ttmd.h"

#include "game/enemies/enemy_sound.h"

void Enemy_TTMD::PlayHitSound() {
    if (currentHP > 150)
        enemysound::Play(&SoundManager::JSHitClip);
    else
        enemysound::Play(&SoundManager::BulletHitClip);
}

LW_REGISTER(Enemy_TTMD) {
    t.Base<ArmouredStriker>();
}
