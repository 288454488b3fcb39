#pragma once
#include <string>

#include "engine/resources/templates.h"
#include "game/data/require_money_type.h"

namespace CardManagement {

// One card of the bar, a defender or a prop. Pictures are sprite names of the art library
// (engine::SpriteRef resolves them).
struct CardData {
    std::string name = "未命名";
    std::string description;  // what the card does, for the shop and the collection
    std::string icon;         // picture in the card bar and the selection
    std::string contentIcon;  // larger picture on the shop's goods panel
    int id = 0;
    int place_CD = 0;   // seconds of cooldown after a placement
    int price = 0;      // battle money per placement
    int goodPrice = 0;  // shop price of unlocking the card
    RequireMoneyType moneyType = RequireMoneyType::ZS;
    engine::TemplateRef priview;    // translucent figure shown while the card is dragged
    engine::TemplateRef template_;  // what a placement creates (key "template")
    bool isAttached = false;        // placed on top of an occupied cell
    bool isUnLock = false;          // run-time unlock state, kept in step with the save

    CardData() = default;
    CardData(const CardData&) = default;
    CardData& operator=(const CardData&) = default;
    virtual ~CardData() = default;
    virtual bool IsCharacter() const { return false; }
};

}  // namespace CardManagement
