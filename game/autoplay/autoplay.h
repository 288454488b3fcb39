#pragma once

// A stand-in player for headless runs: it sees what a player sees and does only what a player
// can do with the pointer. Each step it sweeps up every pickup that can be collected and puts
// each ready, affordable card down: money producers on the back columns while they are few,
// row shooters on the rows under attack (nearest enemy first), the rest after them, always in
// the leftmost free cell of the row, through the same placement (and payment) as a click.
namespace autoplay {

// One look at the board and the actions that follow. Call once per frame while a battle runs;
// it does nothing outside a battle or once the battle has ended.
void Step();
// Forgets what it learned about the present battle (tests, a new battle).
void Reset();

}  // namespace autoplay
