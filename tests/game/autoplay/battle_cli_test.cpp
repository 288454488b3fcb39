/*
 * Tests the battle options of the command line: how arguments are parsed, which complaint is kept,
 * how a seed is read and how the JSON report of a run is written. Parse() feeds argument lists
 * through ParseBattleOption, whose results live in state that outlasts the call, so it resets that
 * state first and the fixtures reset it again after a test. The report tests either play a real
 * battle through CommandLineBattle or write from a bare engine, into a temporary folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/json.h"
#include "game/autoplay/battle_cli.h"
#include "tests/game/autoplay/autoplay_fixture.h"

using namespace autoplaytest;

namespace {

struct Parsed {
    // Stays true only if ParseBattleOption accepted each word it was offered; a word with a bad
    // value still counts as accepted and shows in `error` instead.
    bool allTaken = true;
    std::string error;
};

// Offers each argument to ParseBattleOption as main() does.
Parsed Parse(std::vector<std::string> args) {
    // Without this reset the level or the complaint of the previous list would leak into this one.
    battlecli::ResetBattleOptions();
    std::vector<char*> argv;
    std::string program = "lanewarden";
    argv.push_back(program.data());
    // The pointers lead into `args` and `program`, which stay alive and unmoved until the parsing
    // below is done.
    for (std::string& a : args)
        argv.push_back(a.data());
    const int argc = static_cast<int>(argv.size());
    Parsed p;
    // The call moves `i` past a value it consumes, so "--level 1-1" takes one turn of the loop. It
    // stands to the left of && so that it still runs after an earlier word was refused.
    for (int i = 1; i < argc; ++i)
        p.allTaken = battlecli::ParseBattleOption(argc, argv.data(), i) && p.allTaken;
    p.error = battlecli::BattleOptionError();
    return p;
}

struct BattleOptions : ::testing::Test {
    void TearDown() override { battlecli::ResetBattleOptions(); }
};

// The bounds show in neighbouring rows: 4-10 and 2-99 pass, 5-1 and 1-100 do not, and neither
// number may be 0. Signs, blanks and trailing letters are refused too.
TEST_F(BattleOptions, LevelAndReportValuesAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool battle;        // a battle is asked for afterwards
        const char* error;  // a fragment of the complaint, or null when there is none
    } cases[] = {
        {{"--level", "1-1"}, true, nullptr},
        {{"--level=4-10"}, true, nullptr},
        {{"--level", "2-99"}, true, nullptr},
        {{"--level", "5-1"}, false, "--level wants SCENE-LEVEL"},
        {{"--level", "0-1"}, false, "not '0-1'"},
        {{"--level", "1-0"}, false, "--level wants"},
        {{"--level", "1-100"}, false, "--level wants"},
        {{"--level", "1-1x"}, false, "--level wants"},
        {{"--level", "-1-1"}, false, "--level wants"},
        {{"--level", "1--1"}, false, "--level wants"},
        {{"--level", " 1-1"}, false, "--level wants"},
        {{"--level", "99999999999999999999-1"}, false, "--level wants"},
        {{"--level", "front"}, false, "not 'front'"},
        {{"--level", ""}, false, "--level wants"},
        {{"--level="}, false, "--level wants"},
        {{"--level"}, false, "--level wants"},
        {{"--level", "1-1", "--report", "out/r.json"}, true, nullptr},
        {{"--report=r.json", "--level", "3-2"}, true, nullptr},
        {{"--level", "1-1", "--report"}, true, "--report wants a file name"},
        {{"--level", "1-1", "--report="}, true, "--report wants a file name"},
        {{"--level", "1-1", "--report", ""}, true, "--report wants a file name"},
        {{"--level", "9-9", "--report"}, false, "--level wants"},  // the first complaint is kept
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += "[" + a + "] ";
        const Parsed p = Parse(c.args);
        EXPECT_TRUE(p.allTaken) << line;
        // A bad report name leaves the battle requested: "--level 1-1 --report" expects true here
        // and a complaint below. BattleRequested() alone therefore does not tell whether the start
        // will be accepted.
        EXPECT_EQ(battlecli::BattleRequested(), c.battle) << line;
        if (c.error) {
            EXPECT_NE(p.error.find(c.error), std::string::npos) << line << "-> " << p.error;
            // Refused before anything is opened, with the complaint in the log.
            engine::Log::ClearRecent();
            EXPECT_FALSE(battlecli::StartBattleFromCommandLine()) << line;
            // The log was cleared just before the start, so the fragment must come from this call
            // and not from an earlier row with the same text.
            EXPECT_TRUE(engine::Log::Contains(c.error)) << line;
        } else {
            EXPECT_TRUE(p.error.empty()) << line << "-> " << p.error;
        }
    }
}

// "--levels" and "--level1-1" show that sharing a beginning with an option is not enough: the name
// has to end there or be followed by '='.
TEST_F(BattleOptions, OtherWordsAreLeftToTheCaller) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--levels", "1-1"}, {"--level1-1"}, {"--seed", "3"}, {"level"}, {"-l"}, {""}}) {
        const Parsed p = Parse(args);
        EXPECT_FALSE(p.allTaken) << args[0];
        EXPECT_FALSE(battlecli::BattleRequested());
    }
    Parse({"--autoplay"});
    EXPECT_TRUE(battlecli::AutoplayRequested());
    // Parse() clears the options first, so the request made by the previous list cannot carry over
    // into this answer.
    Parse({"--autostart"});
    EXPECT_FALSE(battlecli::AutoplayRequested());
}

TEST_F(BattleOptions, ArgumentListsOutOfShapeAreRefusedQuietly) {
    std::string level = "--level";
    char* argv[] = {level.data(), nullptr};
    // With an argc of 1 the sole valid index is 0, so these lie before, just past and far past the
    // array. The call gets a copy because it may change its index.
    for (int i : {-1, 1, 2, 100}) {
        int j = i;
        EXPECT_FALSE(battlecli::ParseBattleOption(1, argv, j)) << i;
    }
    int i = 0;
    EXPECT_FALSE(battlecli::ParseBattleOption(1, nullptr, i));
    // A value slot that holds no string counts as a missing value.
    i = 0;
    // argc promises two entries but argv[1] is null. The option is still taken, as a trailing
    // "--level" is, and the complaint is set.
    EXPECT_TRUE(battlecli::ParseBattleOption(2, argv, i));
    EXPECT_FALSE(battlecli::BattleOptionError().empty());
}

// 18446744073709551615 is 2^64 - 1, the largest value that fits; one more must be refused instead
// of wrapping round to 0. Leading zeros stay decimal, so "0042" is 42.
TEST(SeedOption, TakesDecimalDigitsWithin64Bits) {
    struct Case {
        const char* text;
        bool ok;
        unsigned long long value;
    } cases[] = {
        {"0", true, 0},
        {"2", true, 2},
        {"0042", true, 42},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"18446744073709551616", false, 0},
        {"99999999999999999999999", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"seed", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        // No accepted row has the value 7, so finding 7 afterwards proves that a refused text did
        // not write to the output.
        unsigned long long seed = 7;
        EXPECT_EQ(battlecli::ParseSeed(c.text, seed), c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(seed, c.ok ? c.value : 7ull) << (c.text ? c.text : "(null)") << ": untouched when refused";
    }
}

// ---------------------------------------------------------------- the report

struct Report : ::testing::Test {
    // gtest makes a new fixture for each test, so each has its own folder and can count the files
    // in it.
    TempDir dir;
    void TearDown() override { battlecli::ResetBattleOptions(); }
    std::string Path(const char* name) const { return dir.path() + "/" + name; }
    static std::string Read(const std::string& path) {
        std::string text;
        engine::ReadTextFile(path, text);
        return text;
    }
};

TEST_F(Report, HoldsEveryKeyWithASensibleValue) {
    CommandLineBattle b({"--level", "1-2", "--autoplay"});
    ASSERT_TRUE(b.started);
    for (int i = 0; i < 90; ++i)
        b.Frame();
    const std::string path = Path("R.json");
    ASSERT_TRUE(battlecli::WriteBattleReport(path));
    engine::Value r;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(Read(path), r, error)) << error;
    ASSERT_TRUE(r.IsObject());
    for (const char* key : {"scene", "level", "state", "frames", "game_seconds", "wall_seconds", "time_scale",
                            "money", "power", "enemies_alive", "defenders", "waves_sent", "stars"})
        EXPECT_TRUE(r.Has(key)) << key;
    EXPECT_EQ(r["scene"].AsInt(), 1);
    EXPECT_EQ(r["level"].AsInt(), 2);
    const std::string state = r["state"].AsString();
    EXPECT_TRUE(state == "preparing" || state == "fighting" || state == "victory" || state == "failure")
        << state;
    EXPECT_TRUE(r["frames"].IsNumber());
    EXPECT_GE(r["frames"].AsInt(), 90);
    // Game time is compared with the report's own frame count, so the check holds even if starting
    // the battle ran frames before the loop. 90 frames are 1.5 s, and 0.05 s leaves room for three
    // frames.
    EXPECT_NEAR(r["game_seconds"].AsDouble(), r["frames"].AsInt() * static_cast<double>(kDt), 0.05);
    EXPECT_GE(r["wall_seconds"].AsDouble(), 0.0);
    EXPECT_EQ(r["time_scale"].AsDouble(), 1.0);
    EXPECT_GE(r["money"].AsInt(), 0);
    // Asserted, because the size and the indexing below need an array.
    ASSERT_TRUE(r["power"].IsArray());
    EXPECT_EQ(r["power"].size(), 6u);
    for (size_t i = 0; i < r["power"].size(); ++i)
        EXPECT_EQ(r["power"][i].AsInt(), 100);
    EXPECT_GE(r["enemies_alive"].AsInt(), 0);
    EXPECT_GE(r["defenders"].AsInt(), 0);
    EXPECT_GE(r["waves_sent"].AsInt(), 0);
    EXPECT_EQ(r["stars"].AsInt(), 0) << "no stars before a victory";
}

// A failed write has to answer false and leave the earlier report as it was, whether the path is
// unusable or the writing breaks off part way.
TEST_F(Report, AFailedWriteSaysSoAndLeavesTheOldReport) {
    engine::Engine e;
    const std::string old = Path("R.json");
    {
        FILE* f = std::fopen(old.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("{\"state\": \"victory\"}\n", f);
        std::fclose(f);
    }
    const std::string before = Read(old);
    // A folder where the file should be, and a file where a folder should be.
    std::filesystem::create_directory(Path("taken"));
    // The inner folder shows whether the writer cleared "taken" away to make room for its own
    // file.
    std::filesystem::create_directory(Path("taken/inside"));
    EXPECT_FALSE(battlecli::WriteBattleReport(Path("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("taken/inside")));
    // R.json is a file here, so a path leading through it has no folder to write into.
    EXPECT_FALSE(battlecli::WriteBattleReport(old + "/R.json"));
    EXPECT_FALSE(battlecli::WriteBattleReport(""));
    EXPECT_EQ(Read(old), before);

    // The disk fills up half way: the old report stays whole and no temporary is left.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {
    }, previous{};
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and WriteBattleReport can answer false.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the untouched hard limit lets the process raise it again. 64
    // bytes cannot hold a full report, whose thirteen key names alone take 102 characters.
    small.rlim_cur = 64;
    const bool limited = setrlimit(RLIMIT_FSIZE, &small) == 0;
    const bool written = limited && battlecli::WriteBattleReport(old);
    // The limit and the signal action belong to the whole process. They are put back before the
    // checks, so that no output file of the test run is cut off at 64 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    if (limited) {
        EXPECT_FALSE(written);
        EXPECT_EQ(Read(old), before);
        int files = 0;
        // The iterator does not descend and "taken" is a folder, so R.json is the one regular file
        // expected; a second would be a leftover.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1) << "a temporary file was left behind";
    }

    // The same path can be written again once the limit is gone, so the failures above left
    // nothing in the way.
    EXPECT_TRUE(battlecli::WriteBattleReport(old));
    EXPECT_NE(Read(old), before);
}

// FinishBattleRun answers true when there is nothing to write as well; false is kept for a report
// that was asked for and could not be written.
TEST_F(Report, TheRunWritesItOnlyWhenAskedAndOwnsUpToAFailure) {
    engine::Engine e;
    Parse({"--level", "1-1"});
    EXPECT_TRUE(battlecli::FinishBattleRun()) << "no report asked for";
    const std::string path = Path("R.json");
    Parse({"--level", "1-1", "--report", path});
    EXPECT_TRUE(battlecli::FinishBattleRun());
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    // The options are not parsed again, so the next call aims at the same path, now a folder with
    // something in it.
    std::filesystem::create_directory(path);
    std::filesystem::create_directory(path + "/x");
    EXPECT_FALSE(battlecli::FinishBattleRun());
}

}  // namespace
