/*
 * Exercises saving to disk: writing with replacement, reading with a size limit, setting a damaged
 * file aside and removing leftover temporary files. The tests work on real files in a TempDir of
 * their own. Two of them fork, one to put a file-size limit on a child alone and one to kill a
 * child in the middle of saving. For the killing test, RecordNumber builds records that can be
 * recognised from zsNum, and PlayerDataJson turns them into text and back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>

#include "game/data/player_data_json.h"
#include "game/data/save_file.h"
#include "tests/game/data/data_test_support.h"

using DataManagement::PlayerData;
using DataManagement::PlayerDataJson;
using DataManagement::SaveFile;
using datatest::FileExists;
using datatest::ListFolder;
using datatest::ReadFile;
using datatest::TempDir;
using datatest::WriteFile;

namespace {

// The i-th record a saving loop writes: every field follows from zsNum, so a file on disk can
// be matched against the one record it must be.
PlayerData RecordNumber(int i) {
    // The fields stay in the ranges that parsing accepts, or a record read back would differ from
    // the one written. For i = 15, starNum is 105, cardBarNum 5, gameLevel {5, 2, 1, 1} and each
    // star entry 3.
    PlayerData d;
    d.zsNum = i;
    d.starNum = (i * 7) % 1000;
    d.cardBarNum = 4 + i % 7;
    d.gameLevel = {1 + i % 11, 1 + (i / 11) % 11, 1, 1};
    d.levelStars.assign(40, i % 4);
    d.endlessLevelData1_1 = datatest::EndlessList(i, i % 4, 100 + i % 20);
    d.endlessLevelData1_2 = datatest::EndlessList(i / 2, 1, 100);
    d.endlessLevelData1_3 = datatest::EndlessList(i / 3, 2, 101);
    d.unlockCharacterCards.assign(25, i % 2 == 0);
    d.skillIndexOfCharacters.assign(25, i % 3);
    return d;
}

// Runs `body` in a child process and returns its exit status (or -1 when it did not exit).
template <class F>
int InChild(F body) {
    pid_t pid = ::fork();
    // _exit skips static destructors and the flushing of stdio buffers, so the child neither runs
    // the exit work of the test program nor prints buffered output a second time.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no test body here returns, so it cannot pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SaveFile, WritesIntoAFolderItCreates) {
    TempDir dir;
    std::string path = dir.path() + "/a/b/KPDPlayerData.json";
    std::string error;
    ASSERT_TRUE(SaveFile::WriteAtomically(path, "first", error)) << error;
    EXPECT_EQ(ReadFile(path), "first");
    // The second write meets an existing file and must replace its whole content.
    ASSERT_TRUE(SaveFile::WriteAtomically(path, "second, longer", error)) << error;
    EXPECT_EQ(ReadFile(path), "second, longer");
    EXPECT_EQ(ListFolder(dir.path() + "/a/b"), std::vector<std::string>{"KPDPlayerData.json"})
        << "no temporary file is left behind";
}

TEST(SaveFile, FolderThatCannotBeMadeFailsTheWrite) {
    TempDir dir;
    // A regular file stands where the folder should be, so creating the folder has to fail. That
    // file must survive unchanged.
    WriteFile(dir.File("plain"), "x");
    std::string error;
    EXPECT_FALSE(SaveFile::WriteAtomically(dir.File("plain") + "/KPDPlayerData.json", "data", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(dir.File("plain")), "x");
}

// A full disk mid-write (simulated by a file-size limit) fails the save and keeps the old file.
TEST(SaveFile, FullDiskKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.File("KPDPlayerData.json");
    WriteFile(path, "old save");
    // The limit applies to a whole process, so it is set in a child. Going over it normally kills
    // the process with SIGXFSZ; with the signal ignored, the write returns an error that the save
    // can handle. The results 2, 3 and 4 tell which step went wrong.
    int result = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. 100 bytes against a text of 10000 makes the write fail
        // partway.
        limit.rlim_cur = 100;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        std::string error;
        bool saved = SaveFile::WriteAtomically(path, std::string(10000, 'n'), error);
        if (saved) return 3;
        if (error.empty()) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(path), "old save");
    // Also proves that the half-written temporary file is gone after the failure.
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"KPDPlayerData.json"});
}

TEST(SaveFile, ReadRefusesLargeFilesWithoutReadingThem) {
    TempDir dir;
    std::string text;
    std::string error;
    EXPECT_EQ(SaveFile::Read(dir.File("none"), 10, text, error), SaveFile::ReadStatus::Missing);
    // One byte over the limit of 10 is refused and leaves the text empty, while exactly 10 bytes
    // below are accepted.
    WriteFile(dir.File("big"), std::string(11, 'x'));
    EXPECT_EQ(SaveFile::Read(dir.File("big"), 10, text, error), SaveFile::ReadStatus::TooLarge);
    EXPECT_TRUE(text.empty());
    WriteFile(dir.File("fits"), std::string(10, 'x'));
    EXPECT_EQ(SaveFile::Read(dir.File("fits"), 10, text, error), SaveFile::ReadStatus::Ok);
    EXPECT_EQ(text, std::string(10, 'x'));
    // A folder exists but cannot be read as a file, so it must not be reported as Missing.
    EXPECT_EQ(SaveFile::Read(dir.path(), 10, text, error), SaveFile::ReadStatus::Unreadable);
}

TEST(SaveFile, SetAsideNeverReplacesAnEarlierCopy) {
    TempDir dir;
    std::string path = dir.File("KPDPlayerData.json");
    WriteFile(path + ".damaged.1", "earlier");
    // The explicit length counts the 12 bytes without the closing NUL. The last byte is not valid
    // UTF-8, so the move must keep bytes exactly as they are.
    const std::string bytes("{\"zsNum\": 5\xff", 12);
    WriteFile(path, bytes);
    std::string moved;
    std::string error;
    ASSERT_TRUE(SaveFile::SetAside(path, moved, error)) << error;
    // Number 1 is taken, so the next free number is used.
    EXPECT_EQ(moved, path + ".damaged.2");
    EXPECT_EQ(ReadFile(moved), bytes);
    EXPECT_EQ(ReadFile(path + ".damaged.1"), "earlier");
    EXPECT_FALSE(FileExists(path));
}

// Only names made of the save's own name plus ".tmp-" go; the save, its damaged copy and the
// unrelated file stay.
TEST(SaveFile, StaleTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    std::string path = dir.File("KPDPlayerData.json");
    WriteFile(path, "save");
    WriteFile(path + ".tmp-abc123", "half");
    WriteFile(path + ".tmp-zzzzzz", "half");
    WriteFile(path + ".damaged.1", "kept");
    WriteFile(dir.File("other.json"), "kept");
    SaveFile::RemoveStaleTemporaries(path);
    EXPECT_EQ(ListFolder(dir.path()),
              (std::vector<std::string>{"KPDPlayerData.json", "KPDPlayerData.json.damaged.1", "other.json"}));
}

// A child saves in a loop and is killed at random moments. After every kill the save on disk
// must parse and be exactly one of the records the child wrote.
TEST(SaveFile, KilledWhileSavingLeavesOneWholeRecord) {
    TempDir dir;
    const std::string path = dir.File("KPDPlayerData.json");
    std::string error;
    // Record 0 is in place before the first kill, so a readable save exists even if a child dies
    // before finishing one.
    ASSERT_TRUE(SaveFile::WriteAtomically(path, PlayerDataJson::Write(RecordNumber(0)), error)) << error;

    // The fixed seed repeats the same delays on each run; the moment a kill hits still depends on
    // the machine.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int next = 1;
    int changes = 0;
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        const int start = next;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // This loop has no end, so the child never reaches the test code below and only the
            // kill stops it.
            for (int i = start;; ++i) {
                std::string err;
                SaveFile::WriteAtomically(path, PlayerDataJson::Write(RecordNumber(i)), err);
            }
        }
        // Microseconds times 1000 gives nanoseconds, at most 8 ms.
        timespec pause{0, static_cast<long>(delayUs(rng)) * 1000L};
        ::nanosleep(&pause, nullptr);
        // Rounds 9, 19, 29 and 39 wait until the file differs from the last record seen, for at
        // most 400 * 5 ms = 2 s.
        if (round % 10 == 9) {
            // Now and then let a save finish first, so a loaded machine still shows records moving on.
            for (int waited = 0; waited < 400 && ReadFile(path) == PlayerDataJson::Write(RecordNumber(last)); ++waited) {
                timespec tick{0, 5'000'000L};
                ::nanosleep(&tick, nullptr);
            }
        }
        ::kill(pid, SIGKILL);
        // Waiting for the child's end ensures that nothing writes to the file while it is read.
        // The signal check proves it was still running when killed.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        PlayerData onDisk;
        auto r = PlayerDataJson::Parse(ReadFile(path), onDisk);
        ASSERT_EQ(r.status, PlayerDataJson::Status::Ok) << "round " << round << ": " << r.reason;
        // zsNum names the record and the rest is compared with a fresh copy of it, so a mixture of
        // two saves fails here.
        ASSERT_EQ(onDisk, RecordNumber(onDisk.zsNum)) << "round " << round;
        ASSERT_GE(onDisk.zsNum, last) << "an older record came back";
        if (onDisk.zsNum != last) ++changes;
        last = onDisk.zsNum;
        // If round 0 leaves record 37, the next child starts at max(1, 38) + 1000 = 1038. Numbers
        // only rise, which is what the check for an older record relies on.
        next = std::max(next, onDisk.zsNum + 1) + 1000;  // later rounds write records not seen yet
    }
    // Without a single change the rounds would have checked nothing but record 0.
    EXPECT_GT(changes, 0) << "the children never completed a save";
    // A killed child cannot tidy up after itself, so its temporary files are removed before the
    // folder is listed.
    SaveFile::RemoveStaleTemporaries(path);
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"KPDPlayerData.json"});
}
