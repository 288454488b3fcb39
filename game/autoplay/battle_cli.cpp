/*
 * Keeps the battle options in one process-wide record: parsing fills it, and starting, stepping
 * and reporting the run read it later. Parsing does not stop at a bad value. It stores the first
 * complaint, and StartBattleFromCommandLine refuses to open a battle while one is stored. After
 * that RunShouldEnd is polled each frame and also drives the built-in player, and FinishBattleRun
 * writes the report, timed from the start call.
 */
#include "game/autoplay/battle_cli.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/autoplay/autoplay.h"
#include "game/battle/battle_launch.h"
#include "game/battle/battle_links.h"
#include "game/battle/game_progress_manager.h"

namespace battlecli {
namespace {

struct Options {
    // Zero means no battle was asked for; BattleRequested tests nothing else.
    int scene = 0;
    int level = 0;
    bool autostart = false;
    bool autoplay = false;
    std::string reportPath;
    std::string error;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
};

// Built on first use, so the record exists however early an option is parsed.
Options& Opt() {
    static Options o;
    return o;
}

// "--name value" or "--name=value"; null when argv[i] is not this option, "" when its value is missing.
const char* OptionValue(int argc, char** argv, int& i, const char* name) {
    const size_t n = std::strlen(name);
    const char* a = argv[i];
    // A matching prefix is not enough: "--levels" passes this test for "--level" but is turned
    // away below, because an 's' follows the name.
    if (std::strncmp(a, name, n) != 0) return nullptr;
    if (a[n] == '=') return a + n + 1;
    if (a[n] != '\0') return nullptr;
    if (i + 1 >= argc || !argv[i + 1]) return "";
    return argv[++i];
}

// The first complaint is the one worth reading; later ones are usually its echo.
void Complain(Options& o, std::string text) {
    if (o.error.empty()) o.error = std::move(text);
}

}  // namespace

bool ParseBattleOption(int argc, char** argv, int& i) {
    if (!argv || i < 0 || i >= argc || !argv[i]) return false;
    Options& o = Opt();
    if (std::strcmp(argv[i], "--autostart") == 0) {
        o.autostart = true;
        return true;
    }
    if (std::strcmp(argv[i], "--autoplay") == 0) {
        o.autoplay = true;
        o.autostart = true;
        return true;
    }
    if (const char* v = OptionValue(argc, argv, i, "--level")) {
        if (!battlelaunch::ParseLevel(v, o.scene, o.level)) {
            Complain(o, std::string("--level wants SCENE-LEVEL such as 1-1 (scene 1 to 4), not '") + v + "'");
            // Clears both, so an earlier good --level does not survive a later bad one.
            o.scene = o.level = 0;
        }
        return true;
    }
    if (const char* v = OptionValue(argc, argv, i, "--report")) {
        if (!*v)
            Complain(o, "--report wants a file name");
        else
            o.reportPath = v;
        return true;
    }
    return false;
}

bool ParseSeed(const char* text, unsigned long long& seed) {
    if (!text || !*text) return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;  // no sign, no spaces, no hex
    // strtoull reports overflow only through errno and does not clear it on success, so a stale
    // ERANGE would reject a good seed. With 64 bits, 18446744073709551615 passes and one more is
    // refused.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno == ERANGE || !end || *end) return false;
    seed = v;
    return true;
}

bool BattleRequested() {
    return Opt().scene > 0;
}

const std::string& BattleOptionError() {
    return Opt().error;
}

bool AutoplayRequested() {
    return Opt().autoplay;
}

bool RunShouldEnd() {
    const Options& o = Opt();
    if (!BattleRequested()) return false;
    if (o.autoplay) autoplay::Step();
    // In a window the player may still look at the panels; only an unattended run stops here.
    if (!o.autoplay && !engine::Application::isHeadless()) return false;
    GameProgressManager* gpm = GameProgressManager::Instance();
    if (!gpm || !gpm->isBattleOver()) return false;
    // Only a victory not yet recorded needs this call; other endings simply end the run.
    if (gpm->state() == BattleState::Victory && !gpm->resultRecorded()) gpm->VictoryAndReturn();
    return true;
}

void ResetBattleOptions() {
    Opt() = Options{};
    autoplay::Reset();
    battlelink::SetAutoStart(false);
}

bool StartBattleFromCommandLine() {
    Options& o = Opt();
    // Restarts the clock, so the reported wall time leaves out parsing and engine start-up.
    o.wallStart = std::chrono::steady_clock::now();
    autoplay::Reset();
    // Must come before the BattleRequested test: a rejected --level leaves scene 0, which would
    // otherwise pass as "no battle asked for" and return true.
    if (!o.error.empty()) {
        engine::Log::Error("%s", o.error.c_str());
        return false;
    }
    if (!BattleRequested()) return true;
    // Headless, nobody can press start on the card selection: a battle asked for there starts by itself.
    bool autostart = o.autostart || engine::Application::isHeadless();
    return battlelaunch::OpenBattle(o.scene, o.level, autostart);
}

bool WriteBattleReport(const std::string& path) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Opt().wallStart).count();
    return battlelaunch::WriteReport(path, wall);
}

bool FinishBattleRun() {
    const Options& o = Opt();
    return o.reportPath.empty() || WriteBattleReport(o.reportPath);
}

}  // namespace battlecli
