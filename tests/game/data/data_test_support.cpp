#include "tests/game/data/data_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"

namespace datatest {
namespace fs = std::filesystem;

std::vector<std::string> ListFolder(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

DataManagement::DataSources LoadShippedConfiguration() {
    engine::Resources::Clear();
    DataManagement::DataSources s;
    s.cards = engine::Resources::Load<CardManagement::CardDataConfig>("DataConfig/CardDataConfig");
    s.enemies = engine::Resources::Load<DataManagement::EnemyDataConfig>("DataConfig/EnemyDataConfig");
    s.levels = engine::Resources::Load<LevelDataManagement::LevelDataConfig>("DataConfig/LevelDataConfig");
    EXPECT_NE(s.cards, nullptr);
    EXPECT_NE(s.enemies, nullptr);
    EXPECT_NE(s.levels, nullptr);
    return s;
}

std::vector<int> EndlessList(int day, int weather, int firstCardId) {
    std::vector<int> l{day, weather};
    for (int k = 0; k < 72; ++k) {
        l.push_back(k % 5 == 0 ? firstCardId + k % 7 : 0);
        l.push_back(k % 11 == 0 ? 205 : 0);
        l.push_back(0);
    }
    return l;
}

namespace {
// No test may ever write into the player's real data folder: the whole program runs with its
// persistent data folder in a sandbox unless a test points it elsewhere.
class SandboxEnvironment : public ::testing::Environment {
public:
    // The engine's object table must exist before the render system's shared sprite library,
    // or it is torn down first at exit while the library's sprites still point into it.
    SandboxEnvironment() { engine::Object first; }

    void SetUp() override {
        sandbox_ = std::make_unique<TempDir>();
        engine::Application::SetPersistentDataPath(sandbox_->path());
        engine::Log::SetQuiet(true);
    }
    void TearDown() override { sandbox_.reset(); }

private:
    std::unique_ptr<TempDir> sandbox_;
};
[[maybe_unused]] ::testing::Environment* const g_sandbox =
    ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);
}  // namespace

}  // namespace datatest
