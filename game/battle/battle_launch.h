#pragma once
#include <string>
#include <string_view>

#include "engine/core/value.h"

// Opening a battle directly (the command line, tests, bug reports) and the battle report.
namespace battlelaunch {

// "S-L" with S in 1..4 and L in 1..99; false (outputs untouched) otherwise.
bool ParseLevel(std::string_view text, int& scene, int& level);
// Does what the chapter carousel and the level page do: selects scene S, level L in the data
// manager (made if missing) and loads the battle scene of S. False, logged, when S is not an
// adventure scene or the data has no such level.
bool OpenBattle(int scene, int level, bool autostart);
// The battle's outcome as one JSON object: scene, level, state, frames, game_seconds,
// wall_seconds, time_scale, money, power, enemies_alive, defenders, waves_sent, stars.
engine::Value CollectReport(double wallSeconds);
// Writes CollectReport to `path`; false (logged) when the file cannot be written whole.
bool WriteReport(const std::string& path, double wallSeconds);

}  // namespace battlelaunch
