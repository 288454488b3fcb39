#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/templates.h"
#include "game/data/character_data.h"
#include "game/data/data_sources.h"
#include "game/data/end_less_level_data.h"
#include "game/data/enemy_data.h"
#include "game/data/id_map.h"
#include "game/data/level_data.h"
#include "game/data/level_star.h"
#include "game/data/player_data.h"
#include "game/data/player_limits.h"
#include "game/data/prop_data.h"

namespace DataManagement {

// All persistent state of the game and every operation on it, without the engine object:
// DataManager is this plus its life as a persistent scene component.
//
// Indices are checked everywhere; an index or ID out of range reads as 0 or none and is
// ignored by the setters. Counters stay within PlayerLimits.
class DataStore {
public:
    using CharacterData = CardManagement::CharacterData;
    using PropData = CardManagement::PropData;
    using LevelData = LevelDataManagement::LevelData;
    using EndLessLevelData = LevelDataManagement::EndLessLevelData;

    static constexpr int _intialMaxZHNum = PlayerLimits::kMaxInitialHS;
    static constexpr int sceneNum = PlayerLimits::kSceneNum;
    static constexpr int levelNum = PlayerLimits::kLevelNum;
    static constexpr int bossLevelNum = PlayerLimits::kBossLevelNum;
    static constexpr int rows = PlayerLimits::kRows;
    static constexpr int columns = PlayerLimits::kColumns;
    static constexpr const char* dataPath = "DataConfig/CardDataConfig";
    static constexpr const char* enemyDataPath = "DataConfig/EnemyDataConfig";
    static constexpr const char* levelDataPath = "DataConfig/LevelDataConfig";
    static constexpr const char* filePath = "/KPDPlayerData.json";

    // Selection, in memory only; every launch starts at 0.
    int currentSceneIndex = 0;      // 1-based scene opened in level selection
    int currentLevelIndex = 0;      // 1-based level chosen there
    int endLessLevelDataIndex = 0;  // endless slot in use, 0..2

    PlayerData playerData;

    // Start-up: configuration, built-in levels, the save file and its repair, in that order.
    // False (and the reason in StartupError) when a configuration is missing; the save file
    // is then neither read nor written.
    bool Initialize(const DataSources& sources);
    bool IsReady() const { return ready_; }
    const std::string& StartupError() const { return startupError_; }
    // The notice for the home menu when the save file had to be set aside; empty afterwards.
    std::string TakeDamagedSaveNotice();

    // Files.
    static std::string PathCombine(const std::string& path);
    // False (and logged) when the file could not be written; the old file is then untouched.
    bool SavePlayerData(const PlayerData& data, const std::string& path);
    void LoadPlayerData(const std::string& path);
    bool UpdatePlayerData();

    // Level progress.
    int GetCurrentGameLevel() const;
    int GetTargetGameLevel(int sceneIndex) const;  // 0-based scene
    void SetSelectedGameLevelIndex(int levelIndex);
    LevelData* GetSelectedLevelData() const;
    int GetSelectedLevelStarNum() const;
    const std::vector<int>& GetSelectedLevelsStarNum() const;
    void UpdateSelectedLevelStarsNum(int num);

    // Cards.
    const IdMap<CharacterData>& GetCharactersDataDic() const { return characterDataDic_; }
    const IdMap<PropData>& GetPropsDataDic() const { return propDataDic_; }
    const IdMap<EnemyData>& GetEnemiesDataDic() const { return enemiesDataDic_; }
    const std::vector<EnemyData*>& GetEnemyDataList() const { return enemyDataList_; }
    std::vector<CharacterData*> GetCharactersData() const;
    std::vector<PropData*> GetPropsData() const;
    std::vector<CharacterData*> GetUnlockCharactersData() const;
    std::vector<CharacterData*> GetLockedCharactersData() const;
    std::vector<PropData*> GetUnlockPropsData() const;
    std::vector<PropData*> GetLockedPropsData() const;
    void UpdateTargetCharacterCardUnLock(int id, bool validity);
    void UpdateTargetPropCardUnLock(int id, bool validity);
    int GetTargetCharacterSkillIndex(int id) const;
    void SetTargetCharacterSkillIndex(int id, int skillIndex);
    engine::TemplateRef GetRandomEnemyTemplate() const;
    int characterDataCount() const { return characterDataCount_; }
    int propDataCount() const { return propDataCount_; }

    // Cards chosen for the next battle.
    std::vector<int>& GetSelectedCardsID() { return playerData.selectedCardsID; }
    void SetSelectedCardsID(const std::vector<int>& ids);
    void AddSelectedCard(int id);
    void RemoveSelectedCard(int id);
    void ClearSelectedCardsID();

    // Currencies and upgrades.
    int GetNumOfZS() const { return playerData.zsNum; }
    void UpdateNumOfZS(int amount, bool isAdd);
    int GetNumOfStar() const { return playerData.starNum; }
    void UpdateNumOfStar(int amount, bool isAdd);
    // The slots to build: the record's count, within 4..10 whatever the record holds.
    int GetCardBarNum() const;
    void SetCardBarNum(int num);
    int GetInitialHSNum() const;
    void SetInitialHSNum(int num);
    int IntialMaxZHNum() const { return _intialMaxZHNum; }

    // Other state.
    engine::Vec3 GetVolume() const { return playerData.volume; }
    void SetVolume(engine::Vec3 value);
    int GetPlaceModeIndex() const { return playerData.placeModeIndex; }
    void SetPlaceModeIndex(int index);
    int GetTargetBossLevelModeIndex(int index) const;
    void SetTargetBossLevelModeIndex(int levelIndex, int modeIndex);
    int GetTargetBossLevelVictoryNum(int bossLevelIndex) const;
    void SetTargetBossLevelVictoryNum(int bossLevelIndex, int victoryNum);
    int GetDaysOfEndlessMode() const { return playerData.daysOfEndlessMode; }
    void SetDaysOfEndlessMode(int days);
    bool IsFirstTime() const { return playerData.isFirstTime; }
    void SetIsFirstTime(bool value) { playerData.isFirstTime = value; }
    bool IsViewUpdateInfo() const { return playerData.isViewUpdateInfo3; }
    void UpdateViewUpdateInfo(bool value) { playerData.isViewUpdateInfo3 = value; }
    bool IsGetComAwards() const { return playerData.isGetComAwards5; }
    void UpdateGetComAwards(bool value) { playerData.isGetComAwards5 = value; }

    // Endless-mode slots 0..2; the current one is endLessLevelDataIndex.
    EndLessLevelData* GetCurrentEndLessLevelData();
    EndLessLevelData* GetTargetEndLessLevelData(int index);
    // Replace or clear a slot, write it into the record and save.
    void SetCurrentEndLessLevelData(const EndLessLevelData& data);
    void SetTargetEndLessLevelData(int index, const EndLessLevelData& data);
    void ClearCurrentEndLessLevelData();
    void ClearTargetEndLessLevelData(int index);
    // Writes the three slots into the record's flat lists (72 cells each). Does not save.
    void UpdateEndLessLevelData();
    // Rebuilds the three slots from the flat lists; list i is always slot i.
    void InitializeEndLessLeveData();
    const std::vector<EndLessLevelData>& GetEndLessLevelDataList() const { return endLessLevelData_1_; }

    // `parts` consecutive pieces: count / parts entries each, the first count % parts one more.
    template <class T>
    static std::vector<std::vector<T>> SplitList(const std::vector<T>& list, int parts);

    // Done at start-up: fills the lists up to the configuration and keeps every counter
    // in range. Does not save.
    void RepairPlayerData();
    const std::vector<LevelStar>& GetLevelsStar() const { return levelsStar_; }
    const std::vector<std::vector<LevelData>*>& GetLevelsData() const { return levelsData_; }

private:
    void LoadConfiguration(const DataSources& sources);
    void FillBuiltInLevels(LevelDataManagement::LevelDataConfig& levels);
    void BuildLevelsStar();
    void CopyUnlocksToRecords();
    void SetSaveAside(const std::string& path, const std::string& reason);
    static void FlattenSlot(const EndLessLevelData& slot, std::vector<int>& out);
    static EndLessLevelData SlotFromList(const std::vector<int>& list);
    static EndLessLevelData EmptySlot();
    int SkillLimit(int id) const;

    bool ready_ = false;
    std::string startupError_;
    std::string damagedNotice_;
    std::string blockedPath_;  // a damaged save that could not be moved aside is never overwritten

    std::vector<int> bossLevelMode_{0};
    std::vector<EndLessLevelData> endLessLevelData_1_;
    std::vector<LevelStar> levelsStar_;
    std::vector<std::vector<LevelData>*> levelsData_;
    int characterDataCount_ = 0;
    int propDataCount_ = 0;
    IdMap<CharacterData> characterDataDic_;
    IdMap<PropData> propDataDic_;
    std::vector<EnemyData*> enemyDataList_;
    IdMap<EnemyData> enemiesDataDic_;
};

template <class T>
std::vector<std::vector<T>> DataStore::SplitList(const std::vector<T>& list, int parts) {
    std::vector<std::vector<T>> pieces;
    if (parts <= 0) return pieces;
    const size_t n = static_cast<size_t>(parts);
    const size_t base = list.size() / n;
    const size_t extra = list.size() % n;
    pieces.reserve(n);
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t len = base + (i < extra ? 1 : 0);
        pieces.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                            list.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    return pieces;
}

}  // namespace DataManagement
