#pragma once
#include <string>
#include <vector>

#include "game/data/data_sources.h"
#include "tests/support/temp_dir.h"

namespace datatest {

using TempDir = testsupport::TempDir;

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;
std::vector<std::string> ListFolder(const std::string& dir);  // names, sorted

// The shipped configuration, loaded fresh (the resource cache is cleared first).
DataManagement::DataSources LoadShippedConfiguration();

// A flat endless list: day, weather, then 72 cells of (x, y, z).
std::vector<int> EndlessList(int day, int weather, int firstCardId);

}  // namespace datatest
