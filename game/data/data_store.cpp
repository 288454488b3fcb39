/*
 * Loads the configuration and the player's record, repairs the record, and then answers queries
 * and changes on it. Initialize must come first: it indexes the resources, reads or creates the
 * save, and spreads it into working copies, namely stars per scene, unlock and skill fields on the
 * card records, and endless slots. Setters for these copies also write the flat lists in
 * playerData, because that is what goes to disk. Some setters save at once, others wait for the
 * next save. Selected scene and level numbers count from 1, the lists from 0.
 */
#include "game/data/data_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/initialize_level_data.h"
#include "game/data/initialize_scene_objects_data.h"
#include "game/data/player_data_json.h"
#include "game/data/save_file.h"

namespace DataManagement {
namespace {

using L = PlayerLimits;
using CardManagement::CardDataConfig;

constexpr int kMaxListGrowth = 100000;  // a card ID this far past the list is not a card

// Takes a 64-bit value so that callers can add two ints without overflow before clamping. A sum of
// 3000000000 arrives intact and comes back as hi.
int ClampWide(int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// Grows only: stored entries keep their values, and a list longer than `count` is not cut.
template <class T>
void FillUp(std::vector<T>& list, size_t count, T value) {
    if (list.size() < count) list.resize(count, value);
}

// Grows a per-card list so that `index` exists; false for an index no card can have.
template <class T>
bool Reach(std::vector<T>& list, int index, T fill) {
    if (index < 0 || index >= kMaxListGrowth) return false;
    // Index 5 on a list of three entries resizes it to six; entries 3 to 5 take the fill value.
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, fill);
    return true;
}

void LogProblems(const char* what, const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
        engine::Log::Error("%s: %s", what, p.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

bool DataStore::Initialize(const DataSources& sources) {
    // Cleared first, so if this start fails UpdatePlayerData refuses to save.
    ready_ = false;
    startupError_.clear();
    // Boss modes live outside playerData, so they start at 0 here and are not restored from the
    // save.
    bossLevelMode_.assign(bossLevelNum, 0);
    // Checked before the save file is looked at. The message gathers each absent resource, so a
    // start without cards and levels names both in one go.
    if (!sources.cards || !sources.enemies || !sources.levels) {
        std::string missing;
        if (!sources.cards) missing += std::string(missing.empty() ? "" : ", ") + dataPath;
        if (!sources.enemies) missing += std::string(missing.empty() ? "" : ", ") + enemyDataPath;
        if (!sources.levels) missing += std::string(missing.empty() ? "" : ", ") + levelDataPath;
        startupError_ = "missing configuration resource: " + missing;
        engine::Log::Error("%s; the save file is left untouched", startupError_.c_str());
        return false;
    }
    // Cards, enemies and levels.
    LoadConfiguration(sources);
    // The save: read, or a new record written at once.
    const std::string path = PathCombine(filePath);
    SaveFile::RemoveStaleTemporaries(path);
    // From here on the start counts as successful. A damaged save does not undo that; it leads to
    // a new record and a notice for the player.
    ready_ = true;
    if (SaveFile::Exists(path)) {
        LoadPlayerData(path);
    } else {
        playerData = PlayerData();
        SavePlayerData(playerData, path);
    }
    // Repair it, then hand it out to the scenes' stars, the card records and the endless slots.
    RepairPlayerData();
    // These three steps rely on the sizes and ranges that RepairPlayerData has just set, so they
    // must follow it.
    BuildLevelsStar();
    CopyUnlocksToRecords();
    InitializeEndLessLeveData();
    return true;
}

// Keeps pointers into the loaded resources instead of copies. The resources must stay loaded, and
// their lists must keep their elements in place, for as long as the store is used.
void DataStore::LoadConfiguration(const DataSources& sources) {
    CardDataConfig& cards = *sources.cards;
    // Counts are list sizes, not map sizes, because the save's lists are indexed by card position
    // and a repeated ID still takes up a position.
    characterDataCount_ = static_cast<int>(cards.charactersData.size());
    propDataCount_ = static_cast<int>(cards.propsData.size());
    LogProblems("card resource", cards.CheckIds());
    characterDataDic_ = cards.GetCharactersDataDic();
    propDataDic_ = cards.GetPropsDataDic();

    LogProblems("enemy resource", sources.enemies->CheckIds());
    enemyDataList_.clear();
    for (EnemyData& e : sources.enemies->enemyDataList)
        enemyDataList_.push_back(&e);
    enemiesDataDic_ = sources.enemies->GetEnemiesDataDic();

    LevelDataManagement::LevelDataConfig& levels = *sources.levels;
    // One empty scene is enough to refill all of them from the built-in tables, so the scenes do
    // not mix the two sources.
    bool complete = true;
    for (int s = 0; s < sceneNum; ++s)
        complete = complete && !levels.LevelList(s)->empty();
    if (!complete) FillBuiltInLevels(levels);
    levelsData_.clear();
    for (int s = 0; s < sceneNum; ++s)
        levelsData_.push_back(levels.LevelList(s));
}

// Replaces the contents of the lists inside `levels`, so the pointers taken afterwards see the new
// data. The table and the board at the same position belong to the same level.
void DataStore::FillBuiltInLevels(LevelDataManagement::LevelDataConfig& levels) {
    using LevelDataManagement::InitializeLevelData;
    using LevelDataManagement::InitializeSceneObjectsData;
    const auto& objects = levels.sceneObjects;
    // Four initializers are listed by hand. A larger sceneNum would compile and leave the added
    // scenes with empty tables, so a new scene needs its entry here and in `boards`.
    std::vector<LevelData> tables[sceneNum] = {
        InitializeLevelData::InitializeLevel1(), InitializeLevelData::InitializeLevel2(),
        InitializeLevelData::InitializeLevel3(), InitializeLevelData::InitializeLevel4()};
    std::vector<LevelDataManagement::SceneObjectsData> boards[sceneNum] = {
        InitializeSceneObjectsData::InitializeSOD_Level1(objects),
        InitializeSceneObjectsData::InitializeSOD_Level2(objects),
        InitializeSceneObjectsData::InitializeSOD_Level3(objects),
        InitializeSceneObjectsData::InitializeSOD_Level4(objects)};
    for (int s = 0; s < sceneNum; ++s) {
        std::vector<LevelData>& list = *levels.LevelList(s);
        list = std::move(tables[s]);
        // Stops at the shorter of the two lists; a level without a matching board keeps its own
        // sceneObjectsData.
        for (size_t i = 0; i < list.size() && i < boards[s].size(); ++i)
            list[i].sceneObjectsData = std::move(boards[s][i]);
    }
}

// Brings lists up to length first and clamps values second, so the added entries pass through the
// same limits. The result stays in memory until something saves.
void DataStore::RepairPlayerData() {
    PlayerData& d = playerData;
    // Only the lower end is corrected in the record; GetCardBarNum applies the upper limit on
    // reading.
    if (d.cardBarNum <= 3) d.cardBarNum = L::kMinCardBar;
    d.initialHSNum = std::clamp(d.initialHSNum, L::kMinInitialHS, L::kMaxInitialHS);
    // A scene the save does not know yet starts at level 1.
    FillUp(d.gameLevel, static_cast<size_t>(sceneNum), 1);
    FillUp(d.levelStars, static_cast<size_t>(sceneNum * levelNum), 0);
    FillUp(d.unlockCharacterCards, static_cast<size_t>(characterDataCount_), false);
    // In a list of more than four, defenders 100 to 103 are unlocked whatever the save says.
    if (d.unlockCharacterCards.size() > 4)
        for (size_t i = 0; i < 4; ++i)
            d.unlockCharacterCards[i] = true;
    FillUp(d.unlockPropCards, static_cast<size_t>(propDataCount_), false);
    FillUp(d.skillIndexOfCharacters, static_cast<size_t>(characterDataCount_), 0);
    FillUp(d.victoryNumOfBossLevel, static_cast<size_t>(bossLevelNum), 0);
    for (int slot = 0; slot < 3; ++slot) {
        std::vector<int>& list = *d.EndlessList(slot);
        // A list of the wrong length is zeroed, not padded: its cells are found by fixed offsets,
        // so a partial list could be read as a wrong board.
        if (list.size() != L::kEndlessListLength) list.assign(L::kEndlessListLength, 0);
    }

    // Ranges, also for a record that did not come from the file.
    d.zsNum = std::clamp(d.zsNum, 0, L::kMaxZS);
    d.starNum = std::clamp(d.starNum, 0, L::kMaxStars);
    d.placeModeIndex = d.placeModeIndex > 0 ? 1 : 0;
    d.daysOfEndlessMode = std::clamp(d.daysOfEndlessMode, 0, L::kMaxBestEndlessDay);
    for (float* v : {&d.volume.x, &d.volume.y, &d.volume.z})
        *v = std::isfinite(*v) ? std::clamp(*v, 0.f, 1.f) : 1.f;
    for (int& g : d.gameLevel)
        g = std::clamp(g, L::kMinGameLevel, L::kMaxGameLevel);
    for (int& s : d.levelStars)
        s = std::clamp(s, 0, L::kMaxLevelStars);
    for (int& v : d.victoryNumOfBossLevel)
        v = std::clamp(v, 0, L::kMaxBossVictories);
    // Entry i belongs to card 100 + i, and the upper limit differs from card to card.
    for (size_t i = 0; i < d.skillIndexOfCharacters.size(); ++i)
        d.skillIndexOfCharacters[i] =
            std::clamp(d.skillIndexOfCharacters[i], 0,
                       SkillLimit(CardDataConfig::kFirstCharacterId + static_cast<int>(i)));
    // The bar cannot hold more cards than it has slots.
    if (d.selectedCardsID.size() > static_cast<size_t>(GetCardBarNum()))
        d.selectedCardsID.resize(static_cast<size_t>(GetCardBarNum()));
}

// Highest skill index the card allows; a card the configuration lacks keeps what it has.
int DataStore::SkillLimit(int id) const {
    const CharacterData* c = characterDataDic_.Find(id);
    // INT32_MAX makes the clamp in RepairPlayerData leave the stored index alone.
    if (!c) return INT32_MAX;
    // Three variants give a limit of 2. A card with skillNum 0 is treated as having one variant,
    // so its limit is 0 and not -1.
    return std::max(c->skillNum, 1) - 1;
}

void DataStore::BuildLevelsStar() {
    // Scene s owns entries 10(s-1) .. 10(s-1)+9; anything past the forty is left alone.
    const size_t total = static_cast<size_t>(sceneNum * levelNum);
    // Needs at least `total` entries, or the end iterator would lie past the list.
    // RepairPlayerData guarantees that.
    std::vector<int> head(playerData.levelStars.begin(),
                          playerData.levelStars.begin() + static_cast<std::ptrdiff_t>(total));
    levelsStar_.clear();
    for (std::vector<int>& piece : SplitList(head, sceneNum))
        levelsStar_.emplace_back(std::move(piece));
}

// Writes the saved state over the unlock flag and skill index that came with the card resource.
// From then on the card queries read the records, not the save's lists.
void DataStore::CopyUnlocksToRecords() {
    const PlayerData& d = playerData;
    for (size_t i = 0; i < d.unlockCharacterCards.size(); ++i) {
        CharacterData* c = characterDataDic_.Find(CardDataConfig::kFirstCharacterId + static_cast<int>(i));
        // The save may have more entries than the configuration has cards; those have no record to
        // update and stay in the save.
        if (!c) continue;
        c->isUnLock = d.unlockCharacterCards[i];
        if (i < d.skillIndexOfCharacters.size()) c->skillIndex = d.skillIndexOfCharacters[i];
    }
    for (size_t i = 0; i < d.unlockPropCards.size(); ++i)
        if (PropData* p = propDataDic_.Find(CardDataConfig::kFirstPropId + static_cast<int>(i)))
            p->isUnLock = d.unlockPropCards[i];
}

// Swapping with an empty string hands the text over once; a second call returns an empty string
// unless a new notice was set.
std::string DataStore::TakeDamagedSaveNotice() {
    std::string notice;
    notice.swap(damagedNotice_);
    return notice;
}

// ---------------------------------------------------------------------------------------------
// Files

std::string DataStore::PathCombine(const std::string& path) {
    // Plain concatenation: no separator is added, so one of the two strings must bring it.
    return engine::Application::PersistentDataPath() + path;
}

bool DataStore::SavePlayerData(const PlayerData& data, const std::string& path) {
    // Set by SetSaveAside when the damaged file could not be moved. Refusing here protects the
    // file from each caller, including the save at quit.
    if (!blockedPath_.empty() && path == blockedPath_) {
        engine::Log::Error("save: %s holds a damaged save that could not be moved aside; not overwriting it",
                           path.c_str());
        return false;
    }
    std::string error;
    if (!SaveFile::WriteAtomically(path, PlayerDataJson::Write(data), error)) {
        engine::Log::Error("save failed, the previous file is kept: %s", error.c_str());
        return false;
    }
    return true;
}

// Ends in one of three ways: the saved record, a new record written to the same path, or a new
// record after the damaged file was set aside. In none of them does the game stop.
void DataStore::LoadPlayerData(const std::string& path) {
    std::string text;
    std::string error;
    switch (SaveFile::Read(path, PlayerDataJson::kMaxFileBytes, text, error)) {
        // Initialize has just seen the file, but it can vanish before the read, so this case
        // starts a new record as well.
        case SaveFile::ReadStatus::Missing:
            playerData = PlayerData();
            SavePlayerData(playerData, path);
            return;
        case SaveFile::ReadStatus::TooLarge:
        case SaveFile::ReadStatus::Unreadable:
            SetSaveAside(path, error);
            return;
        case SaveFile::ReadStatus::Ok:
            break;
    }
    // Parsed into a local record, so a file that fails halfway leaves nothing of itself in
    // playerData.
    PlayerData loaded;
    PlayerDataJson::Result result = PlayerDataJson::Parse(text, loaded);
    switch (result.status) {
        // An empty file holds nothing to preserve, so it is overwritten with a new record and the
        // player gets no notice.
        case PlayerDataJson::Status::Empty:
            playerData = PlayerData();
            SavePlayerData(playerData, path);
            return;
        case PlayerDataJson::Status::Damaged:
            SetSaveAside(path, result.reason);
            return;
        case PlayerDataJson::Status::Ok:
            break;
    }
    if (result.hadByteOrderMark)
        engine::Log::Warn("save: %s starts with a byte-order mark; read past it", path.c_str());
    for (const std::string& r : result.repairs)
        engine::Log::Warn("save: %s; repaired", r.c_str());
    playerData = std::move(loaded);
}

// The damaged file keeps every byte under a new name; the game goes on with a new record.
void DataStore::SetSaveAside(const std::string& path, const std::string& reason) {
    engine::Log::Error("save: %s is not a valid save (%s)", path.c_str(), reason.c_str());
    playerData = PlayerData();
    std::string movedTo;
    std::string error;
    // On success the original path is free, and the new record can be written there at the end. On
    // failure the function returns before that write.
    if (!SaveFile::SetAside(path, movedTo, error)) {
        engine::Log::Error("save: %s; this run will not overwrite the damaged file", error.c_str());
        blockedPath_ = path;
        damagedNotice_ = "存档文件已损坏且无法另存，本次游戏进度将不会被保存。";
        return;
    }
    engine::Log::Error("save: the damaged file is kept as %s", movedTo.c_str());
    // Keeps the part after the last slash for the player's message; a path without a slash is used
    // whole.
    std::string name =
        movedTo.substr(movedTo.find_last_of('/') == std::string::npos ? 0 : movedTo.find_last_of('/') + 1);
    damagedNotice_ = "存档文件已损坏，原文件已保留为 " + name + "，游戏将使用新的存档。";
    SavePlayerData(playerData, path);
}

bool DataStore::UpdatePlayerData() {
    // After a failed start playerData was not read from disk, so writing it could replace a good
    // save.
    if (!ready_) {
        engine::Log::Error("save skipped: the data manager did not start (%s)", startupError_.c_str());
        return false;
    }
    return SavePlayerData(playerData, PathCombine(filePath));
}

// ---------------------------------------------------------------------------------------------
// Level progress

int DataStore::GetCurrentGameLevel() const {
    // currentSceneIndex counts from 1 while GetTargetGameLevel counts from 0, so scene 1 reads
    // entry 0.
    return GetTargetGameLevel(currentSceneIndex - 1);
}

// An index outside the list gives 0 instead of an error.
int DataStore::GetTargetGameLevel(int sceneIndex) const {
    if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= playerData.gameLevel.size()) return 0;
    return playerData.gameLevel[static_cast<size_t>(sceneIndex)];
}

// Sets the stored level of the current scene, and can lower it as well as raise it. It changes
// memory only; the caller saves if the change must last.
void DataStore::SetSelectedGameLevelIndex(int levelIndex) {
    int scene = currentSceneIndex - 1;
    if (scene < 0 || static_cast<size_t>(scene) >= playerData.gameLevel.size()) {
        engine::Log::Warn("索引不存在: scene %d", currentSceneIndex);
        return;
    }
    playerData.gameLevel[static_cast<size_t>(scene)] =
        std::clamp(levelIndex, L::kMinGameLevel, L::kMaxGameLevel);
}

// Scene 2, level 3 leads to levelsData_[1] and its entry 2. The pointer refers to the shared level
// resource, so changes through it are seen by other users. Callers must handle nullptr for a
// selection outside the tables.
DataStore::LevelData* DataStore::GetSelectedLevelData() const {
    int scene = currentSceneIndex - 1;
    int level = currentLevelIndex - 1;
    if (scene < 0 || static_cast<size_t>(scene) >= levelsData_.size() ||
        !levelsData_[static_cast<size_t>(scene)])
        return nullptr;
    std::vector<LevelData>& list = *levelsData_[static_cast<size_t>(scene)];
    if (level < 0 || static_cast<size_t>(level) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(level)];
}

int DataStore::GetSelectedLevelStarNum() const {
    const std::vector<int>& stars = GetSelectedLevelsStarNum();
    int level = currentLevelIndex - 1;
    if (level < 0 || static_cast<size_t>(level) >= stars.size()) return 0;
    return stars[static_cast<size_t>(level)];
}

const std::vector<int>& DataStore::GetSelectedLevelsStarNum() const {
    // The function returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::vector<int> kNone;
    int scene = currentSceneIndex - 1;
    if (scene < 0 || static_cast<size_t>(scene) >= levelsStar_.size()) return kNone;
    return levelsStar_[static_cast<size_t>(scene)].levelStarNum;
}

// Records a better result for the selected level and pays out the difference as stars. Going from
// 1 star to 3 adds 2 to starNum; repeating the level with 3 or fewer adds nothing.
void DataStore::UpdateSelectedLevelStarsNum(int num) {
    int scene = currentSceneIndex - 1;
    int level = currentLevelIndex - 1;
    if (scene < 0 || static_cast<size_t>(scene) >= levelsStar_.size()) return;
    std::vector<int>& stars = levelsStar_[static_cast<size_t>(scene)].levelStarNum;
    if (level < 0 || static_cast<size_t>(level) >= stars.size()) return;
    // Clamped before the comparison, so an oversized number cannot count as an improvement over a
    // level that is already full.
    num = std::clamp(num, 0, L::kMaxLevelStars);
    int old = stars[static_cast<size_t>(level)];
    if (old >= num) return;
    stars[static_cast<size_t>(level)] = num;
    playerData.starNum = ClampWide(static_cast<int64_t>(playerData.starNum) + (num - old), 0, L::kMaxStars);
    // Rebuilds the flat list by joining the scenes in order, the reverse of the split in
    // BuildLevelsStar.
    std::vector<int> flat;
    flat.reserve(playerData.levelStars.size());
    for (const LevelStar& s : levelsStar_)
        flat.insert(flat.end(), s.levelStarNum.begin(), s.levelStarNum.end());
    // Entries past the forty belong to no scene and stay as they were.
    for (size_t i = flat.size(); i < playerData.levelStars.size(); ++i)
        flat.push_back(playerData.levelStars[i]);
    playerData.levelStars = std::move(flat);
    // Saved at once, after both the star total and the level's stars are updated, so the file
    // holds a matching pair.
    UpdatePlayerData();
}

// ---------------------------------------------------------------------------------------------
// Cards

std::vector<DataStore::CharacterData*> DataStore::GetCharactersData() const {
    std::vector<CharacterData*> out;
    out.reserve(characterDataDic_.size());
    // Walks the map, not the resource list, so a record dropped for a repeated ID does not appear.
    // The pointers lead to the shared records.
    for (auto& [id, c] : characterDataDic_)
        out.push_back(c);
    return out;
}

std::vector<DataStore::PropData*> DataStore::GetPropsData() const {
    std::vector<PropData*> out;
    out.reserve(propDataDic_.size());
    for (auto& [id, p] : propDataDic_)
        out.push_back(p);
    return out;
}

// Filters on the flag in the record, so a card unlocked a moment ago is included without reloading
// anything. GetLockedCharactersData returns the rest.
std::vector<DataStore::CharacterData*> DataStore::GetUnlockCharactersData() const {
    std::vector<CharacterData*> out;
    for (auto& [id, c] : characterDataDic_)
        if (c->isUnLock) out.push_back(c);
    return out;
}

std::vector<DataStore::CharacterData*> DataStore::GetLockedCharactersData() const {
    std::vector<CharacterData*> out;
    for (auto& [id, c] : characterDataDic_)
        if (!c->isUnLock) out.push_back(c);
    return out;
}

std::vector<DataStore::PropData*> DataStore::GetUnlockPropsData() const {
    std::vector<PropData*> out;
    for (auto& [id, p] : propDataDic_)
        if (p->isUnLock) out.push_back(p);
    return out;
}

std::vector<DataStore::PropData*> DataStore::GetLockedPropsData() const {
    std::vector<PropData*> out;
    for (auto& [id, p] : propDataDic_)
        if (!p->isUnLock) out.push_back(p);
    return out;
}

// Changes the record and the save's list together, because queries read the first and the file is
// written from the second. The change is saved immediately.
void DataStore::UpdateTargetCharacterCardUnLock(int id, bool validity) {
    CharacterData* c = characterDataDic_.Find(id);
    // The lookup comes first, so an unknown ID does not grow the list. Reach then makes sure the
    // entry written below exists.
    if (!c || !Reach(playerData.unlockCharacterCards, id - CardDataConfig::kFirstCharacterId, false)) {
        engine::Log::Warn("ID不存在: %d", id);
        return;
    }
    c->isUnLock = validity;
    playerData.unlockCharacterCards[static_cast<size_t>(id - CardDataConfig::kFirstCharacterId)] = validity;
    UpdatePlayerData();
}

// Works as for defenders, but with entries counted from 200: prop 203 is entry 3 of
// unlockPropCards.
void DataStore::UpdateTargetPropCardUnLock(int id, bool validity) {
    PropData* p = propDataDic_.Find(id);
    if (!p || !Reach(playerData.unlockPropCards, id - CardDataConfig::kFirstPropId, false)) {
        engine::Log::Warn("ID不存在: %d", id);
        return;
    }
    p->isUnLock = validity;
    playerData.unlockPropCards[static_cast<size_t>(id - CardDataConfig::kFirstPropId)] = validity;
    UpdatePlayerData();
}

int DataStore::GetTargetCharacterSkillIndex(int id) const {
    const CharacterData* c = characterDataDic_.Find(id);
    if (!c) {
        engine::Log::Warn("ID不存在: %d", id);
        return 0;
    }
    return c->skillIndex;
}

// Updates the record and the save's list together but, unlike the unlock setters, does not write
// the file.
void DataStore::SetTargetCharacterSkillIndex(int id, int skillIndex) {
    CharacterData* c = characterDataDic_.Find(id);
    if (!c || !Reach(playerData.skillIndexOfCharacters, id - CardDataConfig::kFirstCharacterId, 0)) {
        engine::Log::Warn("ID不存在: %d", id);
        return;
    }
    // An index beyond the card's variants is pulled back to the last one instead of being
    // rejected.
    skillIndex = std::clamp(skillIndex, 0, SkillLimit(id));
    c->skillIndex = skillIndex;
    playerData.skillIndexOfCharacters[static_cast<size_t>(id - CardDataConfig::kFirstCharacterId)] =
        skillIndex;
}

engine::TemplateRef DataStore::GetRandomEnemyTemplate() const {
    if (enemyDataList_.empty()) return {};
    // The upper end is exclusive, so the result is a valid index. An enemy listed twice in the
    // resource has twice the chance.
    int i = engine::Random::Range(0, static_cast<int>(enemyDataList_.size()));
    return enemyDataList_[static_cast<size_t>(i)]->template_;
}

// ---------------------------------------------------------------------------------------------
// Chosen cards

void DataStore::SetSelectedCardsID(const std::vector<int>& ids) {
    // Rejects the whole list if it is empty or exceeds the card slots, and keeps the previous
    // choice. Emptying the choice is done with ClearSelectedCardsID.
    if (ids.empty() || ids.size() > static_cast<size_t>(GetCardBarNum())) return;
    playerData.selectedCardsID = ids;
}

// Appends at the end, so the order of picking is kept. An ID already in the list is not added
// again.
void DataStore::AddSelectedCard(int id) {
    auto& list = playerData.selectedCardsID;
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void DataStore::RemoveSelectedCard(int id) {
    auto& list = playerData.selectedCardsID;
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

void DataStore::ClearSelectedCardsID() {
    playerData.selectedCardsID.clear();
}

// ---------------------------------------------------------------------------------------------
// Currencies

void DataStore::UpdateNumOfZS(int amount, bool isAdd) {
    // Widened before the sign changes, since negating the smallest int would overflow.
    int64_t delta = isAdd ? static_cast<int64_t>(amount) : -static_cast<int64_t>(amount);
    // Spending 50 with 30 left ends at 0 and reports nothing, so a caller that needs the full
    // price must compare beforehand.
    playerData.zsNum = ClampWide(static_cast<int64_t>(playerData.zsNum) + delta, 0, L::kMaxZS);
}

// Follows the same rules as UpdateNumOfZS, with its own upper limit, and likewise leaves saving to
// the caller.
void DataStore::UpdateNumOfStar(int amount, bool isAdd) {
    int64_t delta = isAdd ? static_cast<int64_t>(amount) : -static_cast<int64_t>(amount);
    playerData.starNum = ClampWide(static_cast<int64_t>(playerData.starNum) + delta, 0, L::kMaxStars);
}

int DataStore::GetCardBarNum() const {
    // Clamps on reading as well, because RepairPlayerData leaves a too large number in the record.
    return std::clamp(playerData.cardBarNum, L::kMinCardBar, L::kMaxCardBar);
}

void DataStore::SetCardBarNum(int num) {
    playerData.cardBarNum = std::clamp(num, L::kMinCardBar, L::kMaxCardBar);
}

int DataStore::GetInitialHSNum() const {
    return std::clamp(playerData.initialHSNum, L::kMinInitialHS, L::kMaxInitialHS);
}

void DataStore::SetInitialHSNum(int num) {
    // The ceiling comes from IntialMaxZHNum(), not from the fixed maximum used on reading.
    // std::clamp requires that it is not below kMinInitialHS.
    playerData.initialHSNum = std::clamp(num, L::kMinInitialHS, IntialMaxZHNum());
}

// ---------------------------------------------------------------------------------------------
// Other state

void DataStore::SetVolume(engine::Vec3 value) {
    engine::Vec3& v = playerData.volume;
    // A component that is NaN or infinite keeps its old value, and others are limited to 0 to 1.
    // For example, 1.4 becomes 1.
    auto take = [](float in, float old) { return std::isfinite(in) ? std::clamp(in, 0.f, 1.f) : old; };
    v = engine::Vec3(take(value.x, v.x), take(value.y, v.y), take(value.z, v.z));
    UpdatePlayerData();
}

void DataStore::SetPlaceModeIndex(int index) {
    playerData.placeModeIndex = index > 0 ? 1 : 0;
}

int DataStore::GetTargetBossLevelModeIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= bossLevelMode_.size()) return 0;
    return bossLevelMode_[static_cast<size_t>(index)];
}

// An unknown level or mode is ignored, not clamped, so the earlier mode stays. The choice is kept
// in memory and lasts for this run.
void DataStore::SetTargetBossLevelModeIndex(int levelIndex, int modeIndex) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= bossLevelMode_.size()) return;
    if (modeIndex < 0 || modeIndex > L::kMaxBossMode) return;
    bossLevelMode_[static_cast<size_t>(levelIndex)] = modeIndex;
}

int DataStore::GetTargetBossLevelVictoryNum(int bossLevelIndex) const {
    const auto& list = playerData.victoryNumOfBossLevel;
    if (bossLevelIndex < 0 || static_cast<size_t>(bossLevelIndex) >= list.size()) return 0;
    return list[static_cast<size_t>(bossLevelIndex)];
}

// The count can only rise: with 5 stored, a call with 3 returns without touching the file. A
// larger number is capped, stored and saved at once.
void DataStore::SetTargetBossLevelVictoryNum(int bossLevelIndex, int victoryNum) {
    auto& list = playerData.victoryNumOfBossLevel;
    if (bossLevelIndex < 0 || static_cast<size_t>(bossLevelIndex) >= list.size()) return;
    victoryNum = std::min(victoryNum, L::kMaxBossVictories);
    if (victoryNum <= list[static_cast<size_t>(bossLevelIndex)]) return;
    list[static_cast<size_t>(bossLevelIndex)] = victoryNum;
    UpdatePlayerData();
}

// Out-of-range values are ignored. A valid one replaces the stored number even if it is smaller,
// and is not saved here.
void DataStore::SetDaysOfEndlessMode(int days) {
    if (days < 0 || days > L::kMaxBestEndlessDay) return;
    playerData.daysOfEndlessMode = days;
}

// ---------------------------------------------------------------------------------------------
// Endless slots

DataStore::EndLessLevelData* DataStore::GetCurrentEndLessLevelData() {
    return GetTargetEndLessLevelData(endLessLevelDataIndex);
}

// Returns a pointer into the working slots, which stays valid until they are rebuilt. Edits made
// through it reach playerData once UpdateEndLessLevelData runs.
DataStore::EndLessLevelData* DataStore::GetTargetEndLessLevelData(int index) {
    if (index < 0 || static_cast<size_t>(index) >= endLessLevelData_1_.size()) return nullptr;
    return &endLessLevelData_1_[static_cast<size_t>(index)];
}

void DataStore::SetCurrentEndLessLevelData(const EndLessLevelData& data) {
    SetTargetEndLessLevelData(endLessLevelDataIndex, data);
}

void DataStore::SetTargetEndLessLevelData(int index, const EndLessLevelData& data) {
    EndLessLevelData* slot = GetTargetEndLessLevelData(index);
    if (!slot) {
        engine::Log::Warn("索引不存在: endless slot %d", index);
        return;
    }
    EndLessLevelData copy = data;  // `data` may be the slot itself
    // Brings the board to the fixed number of cells: extra ones are cut and absent ones are added
    // with default values, as the saved layout expects.
    copy.cellsData.resize(static_cast<size_t>(L::kEndlessCells));
    *slot = std::move(copy);
    // Must run before the save, because the file is written from the flat lists and not from the
    // slots.
    UpdateEndLessLevelData();
    // A won day is progress: it goes to disk now, not only at quit.
    UpdatePlayerData();
}

void DataStore::ClearCurrentEndLessLevelData() {
    ClearTargetEndLessLevelData(endLessLevelDataIndex);
}

// Overwrites the slot with an empty one instead of removing it, so the other slots keep their
// indices, and then saves.
void DataStore::ClearTargetEndLessLevelData(int index) {
    EndLessLevelData* slot = GetTargetEndLessLevelData(index);
    if (!slot) {
        engine::Log::Warn("索引不存在: endless slot %d", index);
        return;
    }
    *slot = EmptySlot();
    UpdateEndLessLevelData();
    UpdatePlayerData();
}

// Rewrites the flat lists of all three slots, including those that did not change. It does not
// touch the file.
void DataStore::UpdateEndLessLevelData() {
    for (int i = 0; i < 3 && static_cast<size_t>(i) < endLessLevelData_1_.size(); ++i)
        FlattenSlot(endLessLevelData_1_[static_cast<size_t>(i)], *playerData.EndlessList(i));
}

// The reverse of UpdateEndLessLevelData: discards the working slots and rebuilds them from the
// flat lists, which invalidates pointers obtained earlier.
void DataStore::InitializeEndLessLeveData() {
    endLessLevelData_1_.clear();
    for (int i = 0; i < 3; ++i) {
        std::vector<int>& list = *playerData.EndlessList(i);
        if (list.size() != L::kEndlessListLength) list.assign(L::kEndlessListLength, 0);
        endLessLevelData_1_.push_back(SlotFromList(list));
    }
}

// Lays a slot out as day, weather, then three numbers per cell: cell 0 takes entries 2 to 4, cell
// 1 entries 5 to 7. SlotFromList reads the same offsets, so the two must change together.
void DataStore::FlattenSlot(const EndLessLevelData& slot, std::vector<int>& out) {
    // Zeroed at full length first, so cells absent from a short board are stored as zeros and the
    // length check on loading passes.
    out.assign(L::kEndlessListLength, 0);
    out[0] = slot.dayNum;
    out[1] = slot.weatherIndex;
    for (size_t k = 0; k < static_cast<size_t>(L::kEndlessCells) && k < slot.cellsData.size(); ++k) {
        out[2 + 3 * k] = slot.cellsData[k].x;
        out[3 + 3 * k] = slot.cellsData[k].y;
        out[4 + 3 * k] = slot.cellsData[k].z;
    }
}

// Starts from an empty slot, which already has its cells, so the loop can assign by index. A list
// of the wrong length yields that empty slot.
DataStore::EndLessLevelData DataStore::SlotFromList(const std::vector<int>& list) {
    EndLessLevelData slot = EmptySlot();
    if (list.size() != L::kEndlessListLength) return slot;
    slot.dayNum = list[0];
    slot.weatherIndex = list[1];
    for (size_t k = 0; k < static_cast<size_t>(L::kEndlessCells); ++k)
        slot.cellsData[k] = Vector3Int(list[2 + 3 * k], list[3 + 3 * k], list[4 + 3 * k]);
    return slot;
}

// Day and weather are 0, and the board has its full number of cells, so code may index the cells
// of a cleared slot without resizing.
DataStore::EndLessLevelData DataStore::EmptySlot() {
    return EndLessLevelData(0, 0, std::vector<Vector3Int>(static_cast<size_t>(L::kEndlessCells)));
}

}  // namespace DataManagement
