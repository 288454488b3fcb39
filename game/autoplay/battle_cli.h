#pragma once
#include <string>

// The battle options of the command line, and the battle report.
//
//   --level S-L         open adventure scene S (1..4), level L, as its level page would
//   --autostart         press start on the card selection as soon as it opens
//   --report FILE.json  at the end of the run, write the battle's outcome as one JSON object
//   --autoplay          let the built-in player fight the battle (implies --autostart)
//
// main() offers each argument to ParseBattleOption first; after the engine exists it calls
// StartBattleFromCommandLine(), and at the end of the run FinishBattleRun().
namespace battlecli {

// True when argv[i] is a battle option; `i` then points at its last word (the value).
// A bad value is remembered and reported by StartBattleFromCommandLine.
bool ParseBattleOption(int argc, char** argv, int& i);
// Whether --level was given.
bool BattleRequested();
// The complaint about the first bad battle option, empty when there was none.
const std::string& BattleOptionError();
// A --seed value: decimal digits only, within 64 bits. False (seed untouched) otherwise.
bool ParseSeed(const char* text, unsigned long long& seed);
// Makes the persistent managers, selects the level and loads its battle scene. False (with
// the reason logged) when an option was bad or the level does not exist; true otherwise,
// also when no battle was asked for (nothing happens then).
bool StartBattleFromCommandLine();
// The report of the battle now running: scene, level, state, frames, game_seconds,
// wall_seconds, time_scale, money, power (per generator), enemies_alive, defenders,
// waves_sent and stars. Written to a temporary file that then replaces `path`, so a reader
// never sees half a report; false (and `path` untouched) when it could not be written whole.
bool WriteBattleReport(const std::string& path);
// Writes the report to the --report file, if one was asked for. False only when writing failed.
bool FinishBattleRun();
// Whether --autoplay was given.
bool AutoplayRequested();
// Called once per frame after the frame ran: lets the built-in player act (with --autoplay) and
// answers whether the run is over. A battle asked for on the command line that has ended ends
// the run when nobody is there to play on (headless or --autoplay); a victory is recorded first
// the way the victory panel's button records it, without leaving the scene.
bool RunShouldEnd();
// Forgets the parsed options (tests).
void ResetBattleOptions();

}  // namespace battlecli
