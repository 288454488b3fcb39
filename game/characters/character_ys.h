#pragma once
#include "engine/render/line_renderer.h"
#include "engine/resources/templates.h"
#include "game/characters/character_row_shooter.h"

namespace CharacterManagement {

// The storm shooter: linking shots; skill 2 strikes the last enemy seen with lightning that
// jumps on to others.
class Character_YS : public RowShooter {
    LW_COMPONENT(Character_YS)
public:
    Character_YS() { attackInterval = 1.5f; }
    engine::Handle<engine::LineRenderer> line;
    engine::Handle<engine::SceneObject> shootEffect;
    engine::Handle<engine::SceneObject> hitEffect;
    engine::TemplateRef chainLightningTemplate;
    int chainLightningDamage = 80;

    void OnCreate() override;
    void DisableUpdate() override;
    void ResetNewState() override;
    void OnAttackStateExitYS();

protected:
    void OnFirstActive() override { HideStrike(); }
    void Release() override;
    void PlayCue() override;

private:
    void HideStrike();
    void Strike();
};

}  // namespace CharacterManagement
