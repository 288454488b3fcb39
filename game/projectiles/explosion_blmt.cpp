/*
 * Replaces the shared blast cue with its own sound; the base class calls PlayCue as the blast
 * starts, and without a SoundManager it stays silent.
 */
#include "game/projectiles/explosion_blmt.h"

#include "game/sound/sound_manager.h"

namespace BulletManagement {

void Explosion_BLMT::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Explosin_BLMTClip();
}

LW_REGISTER(Explosion_BLMT) {
    t.Field("damageRange", &Explosion_BLMT::damageRange);
    t.Field("enableTargetMask", &Explosion_BLMT::enableTargetMask);
    t.Method("DamageTargetInRange", &Explosion_BLMT::DamageTargetInRange);
}

}  // namespace BulletManagement
