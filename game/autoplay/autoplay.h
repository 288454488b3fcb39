#pragma once

// The built-in player of headless and --autoplay runs: it sees what a player sees and does
// only what a player can do with the pointer (autoplayer.h; its choices: play_planner.h).
namespace autoplay {

class Autoplayer;

// One look at the board and the actions that follow. Call once per frame while a battle runs;
// it does nothing outside a battle or once the battle has ended.
void Step();
// Forgets what it learned about the present battle (tests, a new battle).
void Reset();
// The player Step drives.
Autoplayer& Player();

}  // namespace autoplay
