/*
 * Fires the shot the chosen skill calls for and remembers the projectile in bulletInstance, which
 * ResetNewState clears for the next use.
 */
#include "game/characters/character_zz.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/projectiles/direct_bullet.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

void Character_ZZ::ResetNewState() {
    RowShooter::ResetNewState();
    bulletInstance.Reset();
}

void Character_ZZ::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character4Clip();
}

void Character_ZZ::Release() {
    const engine::TemplateRef* t = nullptr;
    switch (SkillIndex()) {
        case 0:
            t = TemplateAt(0);
            break;
        case 1:
            // Range excludes its upper end, so the draw is 0 to 9; 0 to 3 pick template 2, the
            // other six draws template 1.
            t = TemplateAt(engine::Random::Range(0, 10) < kStrongInTen ? 2 : 1);
            break;
        default:
            return;  // no shot defined for this variant
    }
    if (auto* b = FireStraight(t, ShootRight())) bulletInstance.Reset(&b->gameObject());
}

LW_REGISTER(Character_ZZ) {
    RegisterRowShooter(t);
}

}  // namespace CharacterManagement
