#pragma once
#include "game/autoplay/field_view.h"

// The built-in player's choices, made from a FieldView alone so that they can be checked
// without a battle running. In order of precedence:
//   1. a row whose attackers outweigh its shooters gets a shooter (the most outmatched row,
//      then the one whose attacker is nearest the generators); while none is ready, money is
//      kept for it;
//   2. while income is low, a producer on the back columns of the row with the fewest;
//   3. a shooter for every row that has none, then rows are raised evenly to the cover level:
//      attackers pick their rows at random, so the field's whole threat, shared out over the
//      rows, is what each row may have to face next;
//   4. an upgrade onto the defender it replaces, in the row under the most pressure;
//   5. any other defender beside the shooters of a row under attack, one per row.
namespace autoplay {

// Hit points of attackers one shooter is counted on to stop before they reach it.
inline constexpr int kHpPerShooter = 400;

// Shooters row `r` needs for the attackers in it now; at least one once it has been attacked.
int ThreatNeed(const RowView& r);
// Shooters each live row needs if the attackers on the field now were shared out evenly.
int CoverNeed(const FieldView& f);
// The money per second the shooter cards could spend if nothing else held them back: each
// card's price over its cooldown. Income below this is low.
float ShooterDemand(const FieldView& f);
// Producers the board takes: the back columns of the live rows.
int ProducerLimit(const FieldView& f);
// The next placement, or an invalid Move when nothing should be placed now.
Move Plan(const FieldView& f);

}  // namespace autoplay
