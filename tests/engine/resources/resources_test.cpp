/*
 * Writes small JSON files into a temporary assets directory and loads them as a typed Config,
 * checking that one path gives one object and that absent or unparsable files give null. The
 * assets directory is a shared setting, so the old one is kept and put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"

using namespace engine;

namespace {
struct Config {
    int speed = 1;
    std::string label = "none";
    static bool FromValue(const Value& v, Config& out, std::string& error) {
        if (!v.IsObject()) {
            error = "not an object";
            return false;
        }
        // The default already in out is the fallback, so a missing key keeps it.
        out.speed = v["speed"].AsInt(out.speed);
        if (v["label"].IsString()) out.label = v["label"].AsString();
        return true;
    }
};
}  // namespace

TEST(Resources, SameObjectForSamePathAndDefaultsForMissingKeys) {
    auto dir = std::filesystem::temp_directory_path() / ("lw_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "DataConfig");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "DataConfig/Thing.json") << R"({"speed": 5, "unknown": 1})";
    std::ofstream(dir / "DataConfig/Broken.json") << R"({"speed": )";
    std::string old = Resources::AssetsDir();
    Resources::SetAssetsDir(dir.string());
    // Load takes the path without its .json ending, relative to the assets directory.
    Config* a = Resources::Load<Config>("DataConfig/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed, 5);
    EXPECT_EQ(a->label, "none");
    EXPECT_EQ(Resources::Load<Config>("DataConfig/Thing"), a);
    EXPECT_EQ(Resources::Load<Config>("DataConfig/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Config>("DataConfig/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Config>("../etc/passwd"), nullptr);
    Resources::SetAssetsDir(old);
    std::filesystem::remove_all(dir);
}
