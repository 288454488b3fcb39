#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace DataManagement {

// File operations of the save. A save is never written in place: the new text goes to a
// temporary file in the same folder, is flushed to the disk, and replaces the old file with
// one rename, so a crash or a full disk at any moment leaves either the old file or the new.
class SaveFile {
public:
    enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

    // Creates the folder and its parents when missing.
    static bool EnsureFolder(const std::string& dir, std::string& error);
    static bool WriteAtomically(const std::string& path, std::string_view content, std::string& error);
    // Reads at most maxBytes; a larger file is not read at all.
    static ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
    static bool Exists(const std::string& path);
    // Moves the file to path + ".damaged." + the first number not yet taken; an earlier copy
    // is never replaced. The file's bytes are untouched.
    static bool SetAside(const std::string& path, std::string& movedTo, std::string& error);
    // Removes temporary files left by writes that a crash interrupted.
    static void RemoveStaleTemporaries(const std::string& path);

    static std::string FolderOf(const std::string& path);
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
};

}  // namespace DataManagement
