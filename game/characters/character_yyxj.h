#pragma once
#include <string>

#include "engine/core/routine.h"
#include "engine/resources/templates.h"
#include "game/characters/character.h"

namespace CharacterManagement {

// The money producer: it never fights, it drops a money pickup every 12 to 28 s of game time
// while the battle runs.
class Character_YYXJ : public Character {
    LW_COMPONENT(Character_YYXJ)
public:
    static constexpr float kPlayLookTime = 0.6f;

    engine::TemplateRef moneyTemplate;
    float maxProduceInterval = 28;
    float minProduceInterval = 12;
    float produceTimer = 0;
    // The look while it plays out a pickup, and the one it goes back to.
    std::string idleSprite;
    std::string produceSprite;

    void OnCreate() override;
    void EnableUpdate() override;
    void ResetNewState() override;

    // Pickups dropped since the last reset.
    int produced() const { return produced_; }

private:
    void DrawInterval();
    void Produce();
    void ShowLook(const std::string& look);
    engine::Routine PlayLook();
    int produced_ = 0;
};

}  // namespace CharacterManagement
