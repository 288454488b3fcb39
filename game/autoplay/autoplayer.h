#pragma once
#include <array>
#include <memory>

#include "engine/core/handle.h"
#include "game/autoplay/field_survey.h"
#include "game/autoplay/field_view.h"

class GameProgressManager;
namespace CardManagement {
struct CardData;
class CardTemplate;
}  // namespace CardManagement

namespace autoplay {

// The built-in player of one battle after another. Each step it looks at the field, sweeps up
// the pickups and places what the planner chooses, through the same placement and payment as a
// click. Between frames it keeps only handles and what it has learned of the present battle;
// a new battle (another flow manager) makes it start afresh.
class Autoplayer {
public:
    // Money income is averaged over about this many game seconds.
    static constexpr float kIncomeWindow = 30;

    Autoplayer();
    // One look and the placements that follow. Nothing outside the countdown and the waves of
    // a battle, while paused, or once the battle has ended.
    void Step();
    // Forgets the present battle.
    void Forget();

    // What the last step saw, with the placements it made already counted in.
    const FieldView& view() const { return view_; }
    int placements() const { return placements_; }
    float income() const { return income_; }

private:
    struct HandSlot {
        engine::Handle<CardManagement::CardTemplate> card;
        std::shared_ptr<const CardManagement::CardData> data;
        CardRole role = CardRole::None;
    };

    void ReadHand();
    void Learn(int swept);
    bool Execute(const Move& m);
    void Count(const Move& m);

    engine::Handle<GameProgressManager> battle_;
    std::array<HandSlot, kMaxHand> slots_{};
    FieldView view_{};
    CellGrid grid_{};
    SurveyScratch scratch_;
    std::array<bool, kRows> everAttacked_{};
    int peakCover_ = 0;
    double lastTime_ = -1;
    float income_ = 0;
    int placements_ = 0;
};

}  // namespace autoplay
