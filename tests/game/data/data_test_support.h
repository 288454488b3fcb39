#pragma once
#include <string>
#include <vector>

#include "game/data/data_sources.h"

namespace datatest {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
std::vector<std::string> ListFolder(const std::string& dir);  // names, sorted

// The shipped configuration, loaded fresh (the resource cache is cleared first).
DataManagement::DataSources LoadShippedConfiguration();

// A flat endless list: day, weather, then 72 cells of (x, y, z).
std::vector<int> EndlessList(int day, int weather, int firstCardId);

}  // namespace datatest
