#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/resources/templates.h"
#include "game/battle/game_progress_manager.h"
#include "game/characters/character.h"
#include "tests/support/temp_dir.h"

class Enemy;
class CellManager;

namespace autoplaytest {

inline constexpr float kDt = 1.f / 60;

using TempDir = testsupport::TempDir;

// A money-making defender of a kind the game's data has never heard of: it makes no money at all,
// but it carries a pickup template as every money maker does.
class TestMoneyMaker : public CharacterManagement::Character {
    LW_COMPONENT(TestMoneyMaker)
public:
    engine::TemplateRef moneyTemplate;
};

// Defines the prototype "Test_MoneyMaker" (tagged, layered and collided like a defender).
const char* DefineMoneyMakerTemplate();

// The command line's battle: the options parsed as main() parses them, the real battle scene
// of adventure scene 1 loaded, and each frame followed by the run's end-of-frame call.
struct CommandLineBattle {
    TempDir data;
    engine::Engine e;
    bool started = false;
    bool ended = false;  // RunShouldEnd answered true

    // `args` after the program name, e.g. {"--level", "1-1", "--autoplay"}.
    explicit CommandLineBattle(std::vector<std::string> args, unsigned long long seed = 1);
    ~CommandLineBattle();

    GameProgressManager* gpm() const { return GameProgressManager::Instance(); }
    BattleState state() const;
    void Frame();
    // Frames until `pred` holds or the run ends (at most `maxFrames`); true when `pred` held.
    template <class P>
    bool RunUntil(P pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            if (ended) return false;
            Frame();
        }
        return pred();
    }
    // To the first frame of the waves, then the spawner is stopped so that only the attackers
    // a test sends walk the board.
    bool RunToQuietWaves();
    // An attacker of `templateName` entering row `row` at x.
    Enemy* SendEnemy(const char* templateName, int row, float x = 24);
    int Money() const;
    void SetMoney(int amount);
};

// Every defender on the board: row, column and card ID.
struct Placed {
    int row, column, cardID;
};
std::vector<Placed> DefendersOnBoard();

}  // namespace autoplaytest
