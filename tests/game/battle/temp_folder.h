#pragma once
#include <string>

namespace battletest {

// A fresh folder under the system's temp folder, removed with its contents afterwards; the
// player's data of a test battle goes there.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace battletest
