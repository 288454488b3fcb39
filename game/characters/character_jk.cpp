/*
 * Switches between shooting and fog by skill. Under skill 1 EnableUpdate shows the fog and returns
 * before the inherited cycle, so neither search nor timer runs; otherwise it hides the fog and
 * shoots.
 */
#include "game/characters/character_jk.h"

#include "engine/core/scene_object.h"
#include "game/projectiles/bullet_of_jk_0.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

void Character_JK::ShowFog(bool on) {
    // EnableUpdate calls this on every run, so SetActive is reached only when the state really
    // changes.
    if (engine::SceneObject* f = fogArea.Get(); f && f->activeSelf() != on) f->SetActive(on);
}

void Character_JK::OnFirstActive() {
    ShowFog(false);
}

void Character_JK::ResetNewState() {
    RowShooter::ResetNewState();
    ShowFog(false);  // a pooled defender of another variant never shows a stale fog
}

void Character_JK::EnableUpdate() {
    if (SkillIndex() == 1) {
        ShowFog(true);
        return;
    }
    ShowFog(false);
    RowShooter::EnableUpdate();
}

void Character_JK::PlayCue() {
    if (SoundManager* s = SoundManager::Instance()) s->Attack_Character3Clip();
}

void Character_JK::Release() {
    if (SkillIndex() == 1) return;
    // FireStraight may return null, and the cast then gives null too, so a missing shot or another
    // bullet type just skips the count.
    if (auto* b = dynamic_cast<BulletManagement::BulletOfJK_0*>(FireStraight(TemplateAt(0), ShootRight())))
        b->SetEffectiveTimes(kEffectiveTimes);
}

LW_REGISTER(Character_JK) {
    RegisterRowShooter(t);
    t.Field("fogArea", &Character_JK::fogArea);
}

}  // namespace CharacterManagement
