#pragma once
#include <cstddef>

namespace DataManagement {

// Ranges of the saved counters.
struct PlayerLimits {
    static constexpr int kMaxZS = 999999;
    static constexpr int kMaxStars = 999999;
    static constexpr int kMinCardBar = 4;
    static constexpr int kMaxCardBar = 10;
    static constexpr int kMinInitialHS = 100;
    static constexpr int kMaxInitialHS = 350;
    static constexpr int kMaxBestEndlessDay = 9998;
    static constexpr int kMaxSlotDay = 99999;  // the endless mode counts days up to this
    static constexpr int kMinGameLevel = 1;
    static constexpr int kMaxGameLevel = 11;  // 11: all ten levels of the scene are won
    static constexpr int kMaxLevelStars = 3;
    static constexpr int kMaxWeatherIndex = 3;
    static constexpr int kMaxBossVictories = 999999;
    static constexpr int kMaxBossMode = 2;  // 0 easy, 1 normal, 2 hard

    static constexpr int kSceneNum = 4;
    static constexpr int kLevelNum = 10;
    static constexpr int kBossLevelNum = 1;
    static constexpr int kRows = 6;
    static constexpr int kColumns = 12;
    static constexpr int kEndlessCells = kRows * kColumns;
    static constexpr size_t kEndlessListLength = static_cast<size_t>(kEndlessCells) * 3 + 2;  // 218
};

}  // namespace DataManagement
