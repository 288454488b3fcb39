/*
 * Turns one hit frame into a timed volley. Release starts the Volley routine, which fires, waits
 * and repeats, while DisableUpdate and ResetNewState stop it before the base class does its own
 * clean-up.
 */
#include "game/characters/character_lxs.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/sound/sound_manager.h"

namespace CharacterManagement {

void Character_LXS::Release() {
    if (!TemplateAt(SkillIndex())) return;  // an empty or missing variant fires nothing
    // A volley still running is cut off, so two never overlap.
    StopRoutine("Volley");
    StartRoutine("Volley", Volley(SkillIndex()));
}

void Character_LXS::DisableUpdate() {
    StopRoutine("Volley");
    RowShooter::DisableUpdate();
}

void Character_LXS::ResetNewState() {
    StopRoutine("Volley");
    RowShooter::ResetNewState();
}

engine::Routine Character_LXS::Volley(int skill) {
    const float spread = skill == 2 ? 15.f : 8.f;
    for (int i = 0; i < kVolley; ++i) {
        // Tested before each shot, since the state can change during the wait.
        if (characterState != CharacterState::Enable) co_return;
        if (SoundManager* s = SoundManager::Instance()) s->Attack_Character11Clip();
        angel = engine::Random::Range(-spread, spread);
        const engine::Vec2 r = ShootRight();
        const float a = std::atan2(r.y, r.x) + angel * 3.14159265f / 180.f;
        FireStraight(TemplateAt(skill), {std::cos(a), std::sin(a)});
        // No wait follows the last shot: five shots have four gaps, about 0.4 s in all.
        if (i + 1 < kVolley) co_await engine::Wait(kVolleyGap);
    }
}

LW_REGISTER(Character_LXS) {
    RegisterRowShooter(t);
}

}  // namespace CharacterManagement
