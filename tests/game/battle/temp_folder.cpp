/*
 * Gives tests a uniquely named temporary folder that is deleted with its contents on destruction;
 * if creation fails, the path stays empty.
 */
#include "tests/game/battle/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace battletest {

TempFolder::TempFolder() {
    std::string base = std::filesystem::temp_directory_path().string() + "/lw_battle_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (char* made = mkdtemp(buf.data())) path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace battletest
