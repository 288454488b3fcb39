/*
 * Checks the built-in level and board records against a text table with one row per level of a
 * scene. The main test gathers ten level records and ten board records for each of the four
 * scenes, then cuts a row into fields and compares them with the records of the same scene and
 * level. Split and Ints turn row text into lists, while Levels and Boards choose the builder for a
 * scene number. Two smaller tests cover repeated calls to a builder and a template list that is
 * too short.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/data/initialize_level_data.h"
#include "game/data/initialize_scene_objects_data.h"

using LevelDataManagement::InitializeLevelData;
using LevelDataManagement::InitializeSceneObjectsData;
using LevelDataManagement::LevelData;
using LevelDataManagement::SceneObjectsData;

namespace {

// The forty levels as the designers tabled them:
// scene | level | ordinary | special | extra wait | wave pause | wave time | night | weather | light | board
const char* const kTable[] = {
    "1|1|1|2|8|18|100|0|0|1,0.03|none",
    "1|2|1|2,4|8|18|180|0|0|1,0.03|none",
    "1|3|1|2,3,4,5|12|18|240|1|0|1,0.03|none",
    "1|4|1|2,3,5,7|8|18|360|1|1|0.5,0.03|none",
    "1|5|1|2,3,5,7,8|8|18|360|1|1|0.5,0.03|none",
    "1|6|6|1,2,3,4|8|18|360|1|0|1,0.03|0:2.5,6.75;2.5,3.75;2.5,0.75;2.5,-2.25;2.5,-5.25;2.5,-8.25",
    "1|7|4|1,2,3,5,6|10|18|360|1|0|1,0.03|0:11.5,6.75;8.5,3.75;5.5,0.75;5.5,-2.25;8.5,-5.25;11.5,-8.25",
    "1|8|13|2,3,5,6,7,8|8|18|360|1|0|1,0.03|0:2.5,6.75;5.5,0.75;5.5,-2.25;2.5,-8.25",
    "1|9|1|2,3,4,5,6,7,13|8|18|360|1|2|0.4,0.03|0:5.5,6.75;2.5,3.75;2.5,0.75;2.5,-2.25;2.5,-5.25;5.5,-8.25",
    "1|10|4|2,3,5,6,7,8,13|6|18|480|1|1|0.5,0.03|0:2.5,6.75;-0.5,3.75;5.5,0.75;5.5,-2.25;-0.5,-5.25;2.5,-8."
    "25",
    "2|1|1|2,3|5|18|100|0|2|0.4,0.03|none",
    "2|2|1|2,3,8,9|5|18|180|0|2|0.4,0.03|none",
    "2|3|9|2,3,5,6,7|5|18|240|1|2|0.4,0.03|0:8.5,3.75;5.5,0.75;5.5,-2.25;8.5,-5.25",
    "2|4|1|2,3,4,12|8|18|360|1|0|1,0.03|none",
    "2|5|4|2,3,5,7,8,10,12|8|18|360|1|0|1,0.03|none",
    "2|6|12|3,4,9,11|8|18|360|1|1|0.5,0.03|none",
    "2|7|11|3,5,6,14|8|18|360|1|1|0.5,0.03|0:2.5,6.75;2.5,3.75;2.5,0.75;2.5,-2.25;2.5,-5.25;2.5,-8.25",
    "2|8|2|3,6,7,8,9,10,11,12|8|18|360|1|0|1,0.03|0:2.5,6.75;-0.5,3.75;5.5,0.75;5.5,-2.25;-0.5,-5.25;2.5,-8."
    "25",
    "2|9|3|9,10,11,12,13,14|8|18|360|1|0|1,0.03|none",
    "2|10|14|3,5,8,9,10,11,12|6|18|480|1|2|0.4,0.03|none",
    "3|1|1|2,3|5|18|100|0|0|1,0.03|none",
    "3|2|1|2,3,4,16|5|18|180|0|0|1,0.03|none",
    "3|3|16|1,2,3|5|18|240|1|1|0.5,0.03|none",
    "3|4|1|2,3,15,16|8|18|360|1|3|0.3,0.03|1:0,0",
    "3|5|15|2,3,16|8|18|360|1|3|0.3,0.03|1:0,0",
    "3|6|4|2,3,18|8|18|360|1|3|0.3,0.03|1:0,0",
    "3|7|1|2,3,4,15,16,18|8|18|360|1|0|1,0.03|none",
    "3|8|1|17|8|18|360|1|0|1,0.03|none",
    "3|9|1|17|8|18|360|1|3|0.3,0.03|1:0,0",
    "3|10|17|3,15,16,18|6|18|480|1|3|0.3,0.03|1:0,0",
    "4|1|1|2,3,19|5|18|100|0|0|0.7,0.03|none",
    "4|2|1|2,3,4,6,19|5|18|180|0|0|0.7,0.03|0:2.5,6.75;-0.5,3.75;5.5,0.75;5.5,-2.25;-0.5,-5.25;2.5,-8.25",
    "4|3|19|1,2,3,5,16|5|18|240|1|0|0.7,0.03|none",
    "4|4|19|2,3,6,9,15|8|18|360|1|0|0.7,0.03|0:11.5,6.75;8.5,3.75;5.5,0.75;5.5,-2.25;8.5,-5.25;11.5,-8.25",
    "4|5|1|2,3,5,11,20|8|18|360|1|0|0.7,0.03|none",
    "4|6|4|1,5,6,11,14,20|8|18|360|1|0|0.7,0.03|0:5.5,6.75;2.5,3.75;2.5,0.75;2.5,-2.25;2.5,-5.25;5.5,-8.25",
    "4|7|1|3,12,14,16,17,19,20,21|8|18|360|1|0|0.7,0.03|none",
    "4|8|4|13,14,16,18,19,21|8|18|360|1|0|0.7,0.03|none",
    "4|9|13|11,14,21|8|18|360|1|0|0.7,0.03|none",
    "4|10|19|5,7,11,12,13,14,17,18,20,21|6|18|480|1|0|0.7,0.03|none",
};

// Built on getline, so an empty text gives an empty list and a separator at the very end adds no
// empty last part. A field left blank at the end of a row would therefore lower the field count.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep))
        out.push_back(part);
    return out;
}

// Turns "2,4" into {2, 4}. std::stoi throws on a part that does not start with a number, so a
// mistyped cell ends the test with an exception.
std::vector<int> Ints(const std::string& s) {
    std::vector<int> out;
    for (auto& p : Split(s, ','))
        out.push_back(std::stoi(p));
    return out;
}

// Indexed by scene - 1; the text becomes the part in brackets of the expected level name.
const char* const kParts[] = {"前院篇", "侧院篇", "屋顶篇", "雪场篇"};
// The number before the colon in a board cell is an index into this list, so "1:0,0" means Board1
// with one position at (0, 0).
const std::vector<engine::TemplateRef> kObjects = {engine::TemplateRef{"Board0"},
                                                   engine::TemplateRef{"Board1"}};

// Scenes count from 1 here, and a number outside 1 to 3 falls through to the fourth builder.
std::vector<LevelData> Levels(int scene) {
    switch (scene) {
        case 1:
            return InitializeLevelData::InitializeLevel1();
        case 2:
            return InitializeLevelData::InitializeLevel2();
        case 3:
            return InitializeLevelData::InitializeLevel3();
        default:
            return InitializeLevelData::InitializeLevel4();
    }
}

std::vector<SceneObjectsData> Boards(int scene) {
    switch (scene) {
        case 1:
            return InitializeSceneObjectsData::InitializeSOD_Level1(kObjects);
        case 2:
            return InitializeSceneObjectsData::InitializeSOD_Level2(kObjects);
        case 3:
            return InitializeSceneObjectsData::InitializeSOD_Level3(kObjects);
        default:
            return InitializeSceneObjectsData::InitializeSOD_Level4(kObjects);
    }
}

}  // namespace

TEST(LevelTables, AllFortyLevelsMatchTheTableFieldByField) {
    std::vector<LevelData> levels[4];
    std::vector<SceneObjectsData> boards[4];
    // The builders run once, before the rows are read. The size checks have to be ASSERTs, since
    // the row loop indexes these vectors without a bounds check of its own.
    for (int s = 0; s < 4; ++s) {
        levels[s] = Levels(s + 1);
        boards[s] = Boards(s + 1);
        ASSERT_EQ(levels[s].size(), 10u);
        ASSERT_EQ(boards[s].size(), 10u);
    }
    for (const char* row : kTable) {
        // Adds the row text to a failure message inside this pass, which is what tells forty
        // otherwise equal checks apart.
        SCOPED_TRACE(row);
        auto f = Split(row, '|');
        ASSERT_EQ(f.size(), 11u);
        const int scene = std::stoi(f[0]);
        const int level = std::stoi(f[1]);
        // Both numbers in the table start at 1. Row "2|3|..." therefore reads levels[1][2] and
        // expects the id 3, since ids start again in each scene.
        const LevelData& l = levels[scene - 1][static_cast<size_t>(level - 1)];
        EXPECT_EQ(l.name, "第" + std::to_string(level) + "天(" + kParts[scene - 1] + ")");
        EXPECT_EQ(l.id, level);
        EXPECT_EQ(l.ordinaryEnemiesIndex, Ints(f[2]));
        EXPECT_EQ(l.specialEnemiesIndex, Ints(f[3]));
        EXPECT_FLOAT_EQ(l.additionalTime, std::stof(f[4]));
        EXPECT_FLOAT_EQ(l.spwanInterval, std::stof(f[5]));
        EXPECT_FLOAT_EQ(l.totalProgress, std::stof(f[6]));
        EXPECT_EQ(l.isUseZYJT, std::stoi(f[7]));
        EXPECT_EQ(l.weatherIndex, std::stoi(f[8]));
        // The light cell holds two numbers, so "0.5,0.03" is compared as x = 0.5 and y = 0.03.
        auto light = Split(f[9], ',');
        EXPECT_FLOAT_EQ(l.lightIntensity.x, std::stof(light[0]));
        EXPECT_FLOAT_EQ(l.lightIntensity.y, std::stof(light[1]));
        EXPECT_TRUE(l.sceneObjectsData.template_.empty())
            << "the level records carry no board objects themselves";

        const SceneObjectsData& b = boards[scene - 1][static_cast<size_t>(level - 1)];
        // A level without boards must have neither a template nor positions. The pass has to end
        // here, because "none" has no colon and board[1] below would not exist.
        if (f[10] == "none") {
            EXPECT_TRUE(b.template_.empty());
            EXPECT_TRUE(b.spawnPositions.empty());
            continue;
        }
        // "0:8.5,3.75;5.5,0.75" splits into template index 0 and the points (8.5, 3.75) and (5.5,
        // 0.75). The order of the points counts, as they are compared by index.
        auto board = Split(f[10], ':');
        EXPECT_EQ(b.template_.name, kObjects[static_cast<size_t>(std::stoi(board[0]))].name);
        auto points = Split(board[1], ';');
        // Must stop the test on a mismatch, or the loop could read past the end of the shorter
        // spawnPositions.
        ASSERT_EQ(b.spawnPositions.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            auto xy = Split(points[i], ',');
            EXPECT_FLOAT_EQ(b.spawnPositions[i].x, std::stof(xy[0]));
            EXPECT_FLOAT_EQ(b.spawnPositions[i].y, std::stof(xy[1]));
            EXPECT_FLOAT_EQ(b.spawnPositions[i].z, 0);
        }
    }
}

// Changes both a plain field and a nested list of the first result, then builds again. If the two
// results shared storage, the added 99 or the new name would show up in the second one.
TEST(LevelTables, EveryCallBuildsNewRecords) {
    auto a = InitializeLevelData::InitializeLevel2();
    a[0].name = "changed";
    a[0].ordinaryEnemiesIndex.push_back(99);
    auto b = InitializeLevelData::InitializeLevel2();
    EXPECT_EQ(b[0].name, "第1天(侧院篇)");
    EXPECT_EQ(b[0].ordinaryEnemiesIndex, std::vector<int>{1});
}

// The list has only index 0, while level 4 of scene 3 asks for index 1 (its row reads "1:0,0").
// The template must come back empty instead of being read out of range, and the record keeps its
// one position, so an empty template is the sign that nothing is placed.
TEST(LevelTables, MissingBoardTemplatesPlaceNothing) {
    auto boards = InitializeSceneObjectsData::InitializeSOD_Level3({engine::TemplateRef{"only0"}});
    ASSERT_EQ(boards.size(), 10u);
    EXPECT_TRUE(boards[3].template_.empty());
    EXPECT_EQ(boards[3].spawnPositions.size(), 1u);
}
