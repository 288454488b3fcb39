// The game's entry point: options, the save folder, the engine and the frame loop.
#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/start_scene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/render_system.h"
#include "game/autoplay/battle_cli.h"
#include "game/data/data_manager.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window is closed (headless: the battle's end, or one frame)
    std::string screenshot;
    std::string scene;
    std::string dataDir;
    // Kept apart from the seed because 0 is itself a valid seed.
    bool seeded = false;
    unsigned long long seed = 0;
};

void Usage() {
    std::printf(
        "usage: lanewarden [options]\n"
        "  --headless            draw offscreen; no display or sound card needed\n"
        "  --frames N            run N frames, then quit (headless default: a battle to its end, else 1)\n"
        "  --screenshot FILE     save the last frame as PNG\n"
        "  --scene NAME          open scene NAME instead of the home menu\n"
        "  --data-dir DIR        where the save lives (default $XDG_DATA_HOME/lanewarden)\n"
        "  --seed N              seed the random numbers, for repeatable runs\n"
        "  --level S-L           open adventure scene S, level L\n"
        "  --autostart           start the battle with the stored card selection\n"
        "  --report FILE.json    write the battle's outcome at the end\n"
        "  --autoplay            play the battle to its end as a sensible player would\n");
}

// Accepts the text only if strtoll used all of it: "12x" leaves end at the x, an empty string
// leaves end at the start, and a number out of range sets errno. out is written only on success.
bool ParseNumber(const char* s, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno || !end || *end || end == s) return false;
    out = v;
    return true;
}

// Returns 0 to go on, or an exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the option's value, so the loop goes on with the argument after it. Returns
        // null, with a message, when the option comes last.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lanewarden: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            Usage();
            // Negative means stop without an error; main turns it into exit code 0.
            return -1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            long long n;
            if (!v || !ParseNumber(v, n) || n < 0) {
                std::fprintf(stderr, "lanewarden: --frames takes a whole number of frames\n");
                return 2;
            }
            o.frames = static_cast<long>(n);
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return 2;
            o.screenshot = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return 2;
            o.scene = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return 2;
            o.dataDir = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            unsigned long long n = 0;
            // Seeds need a parser of their own, as ParseNumber stops at 9223372036854775807, half
            // the allowed range.
            if (!v || !battlecli::ParseSeed(v, n)) {
                std::fprintf(stderr,
                             "lanewarden: --seed takes a whole number from 0 to 18446744073709551615\n");
                return 2;
            }
            o.seeded = true;
            o.seed = n;
        } else if (battlecli::ParseBattleOption(argc, argv, i)) {
            // taken
        } else {
            std::fprintf(stderr, "lanewarden: unknown option %s (try --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

// Creates each missing folder along the path. For "/a/b" the empty piece before the first slash is
// skipped, then "/a" and "/a/b" are made in turn; an empty path succeeds without doing anything.
bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        // i runs one past the end so that the last piece, which may have no slash after it, is
        // handled too.
        if (i == path.size() || path[i] == '/') {
            if (!cur.empty()) {
                struct stat st {};
                // EEXIST is no failure: something else may have made the folder between the stat
                // and the mkdir.
                if (stat(cur.c_str(), &st) != 0 && mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
                    return false;
            }
        }
        if (i < path.size()) cur += path[i];
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = Parse(argc, argv, opt)) return rc < 0 ? 0 : rc;

    // The final 0 keeps a driver already set in the environment. This comes before the engine is
    // built, as SDL reads these variables when its video and audio start.
    if (opt.headless) {
        // No display or sound card: SDL draws offscreen and plays nothing.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (opt.seeded)
        engine::Random::Seed(opt.seed);
    else
        engine::Random::SeedFromClock();

    // The path must be set before the folder is made and the save is loaded.
    if (!opt.dataDir.empty()) engine::Application::SetPersistentDataPath(opt.dataDir);
    // A failure here is only logged; the run goes on.
    if (!MakeDirs(engine::Application::PersistentDataPath()))
        engine::Log::Error("cannot create the data folder %s",
                           engine::Application::PersistentDataPath().c_str());

    engine::EngineConfig config;
    config.headless = opt.headless;
    config.audio = !opt.headless;
    engine::Engine eng(config);

    // The save is loaded (and repaired) before the first scene shows, whatever that scene is.
    if (!DataManagement::DataManager::EnsureCreated()) {
        std::fprintf(stderr, "lanewarden: the game data could not be loaded; see the log above\n");
        return 1;
    }

    // A battle asked for on the command line takes precedence, and opt.scene is not used then.
    if (battlecli::BattleRequested()) {
        if (!battlecli::StartBattleFromCommandLine()) return 2;
    } else if (!OpenStartScene(opt.scene)) {
        std::fprintf(stderr, "lanewarden: unknown scene %s\n", opt.scene.c_str());
        return 2;
    }

    const float fixedDt = 1.f / 60.f;
    long frame = 0;
    // Headless, a battle runs to its end; anything else headless is one frame.
    long limit = opt.frames >= 0 ? opt.frames : (opt.headless && !battlecli::BattleRequested() ? 1 : -1);
    auto last = std::chrono::steady_clock::now();
    while (!engine::Application::quitRequested() && (limit < 0 || frame < limit)) {
        float dt = fixedDt;
        if (!opt.headless) {
            // Pace the window to the target frame rate; a long stall counts as one slow frame.
            int fps =
                engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
            // At 60 frames per second the next frame is due 16666 microseconds after the last one
            // began. A late frame is not made up for, since last is reset to the real time.
            auto target = last + std::chrono::microseconds(1000000 / fps);
            auto now = std::chrono::steady_clock::now();
            if (now < target) std::this_thread::sleep_until(target);
            // Read again after the sleep so that dt covers the time waited.
            now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 0.1f) dt = 0.1f;
        }
        // With --frames 10 and a screenshot, drawing is on only for frame index 9. With no limit
        // it stays off here, and the picture is drawn after the loop.
        if (opt.headless) {
            // Nobody watches a headless run: draw only the frame a screenshot will keep.
            if (auto* rs = engine::RenderSystem::Current())
                rs->SetDrawingEnabled(!opt.screenshot.empty() && limit >= 0 && frame + 1 >= limit);
        }
        eng.Frame(dt);
        ++frame;
        // Checked after the frame, so the frame that ends the battle is run and counted in full.
        if (battlecli::RunShouldEnd()) break;
    }

    int rc = 0;
    if (!opt.screenshot.empty()) {
        auto* rs = engine::RenderSystem::Current();
        if (rs && opt.headless && !rs->drawingEnabled()) {
            // The run ended before its last frame (the battle was over): draw the picture now.
            rs->SetDrawingEnabled(true);
            rs->DrawFrame();
        }
        // A missing render system counts as a failed screenshot.
        if (!rs || !rs->SaveScreenshot(opt.screenshot)) {
            std::fprintf(stderr, "lanewarden: could not write the screenshot %s\n", opt.screenshot.c_str());
            rc = 1;
        }
    }
    // Called even after a failed screenshot, and before the engine shuts down; a failure here also
    // gives exit code 1.
    if (!battlecli::FinishBattleRun()) rc = 1;
    eng.Quit();
    return rc;
}
