#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_ref.h"
#include "engine/resources/templates.h"
#include "game/data/character_data.h"
#include "game/data/id_map.h"
#include "game/props/prop.h"

class CellManager;

namespace PropManagement {

// The random box: a second after it is placed it opens on money, a defender or an enemy, shows
// itself open for a second and goes.
class Prop_DJ : public Prop {
    LW_COMPONENT(Prop_DJ)
public:
    static constexpr float kOpenDelay = 1;
    static constexpr float kShowOpenTime = 1;
    static constexpr int kMoneyCount = 10;
    enum Outcome { kMoney = 0, kCharacter = 1, kEnemy = 2, kOutcomes = 3 };

    std::vector<engine::SpriteRef> sprites;  // [0] closed, [1] opened
    engine::TemplateRef moneyTemplate;
    std::string cardDataConfig = "DataConfig/CardDataConfig";  // the card resource
    std::vector<int> characterIDs;
    std::vector<engine::TemplateRef> enemiesTemplates;
    // Card id -> the shared defender record, built at creation.
    DataManagement::IdMap<CardManagement::CharacterData> charactersDataDic;

    void OnCreate() override;
    void Initialize() override;
    void ResetState() override;

    // What the box gives on `outcome` at `cell`; the draws inside use the game's random source.
    void Open(int outcome, CellManager& cell);

private:
    void GiveMoney();
    void GiveCharacter(CellManager& cell);
    void GiveEnemy(CellManager& cell);
    void ShowState(size_t index);
    engine::Routine Opening(engine::Handle<CellManager> cell);
};

}  // namespace PropManagement
