/*
 * Stores a save as a whole file and moves a bad one out of the way without losing it.
 * WriteAtomically creates the folder, fills and flushes a uniquely named temporary, renames it
 * over the target and then flushes the folder. Read takes a size limit and hands back text only
 * with the status Ok. SetAside tries numbered names until a rename succeeds that refuses to
 * replace anything. The helpers report failure through errno, so their callers must use it before
 * making another system call.
 */
#include "game/data/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace DataManagement {
namespace {

std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Loops because write may accept only part of the buffer: if 4096 of 10000 bytes are taken, the
// next call starts at byte 4096 with 5904 left. Empty content succeeds without a call.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of zero bytes sets no errno. EIO gives the caller's message a cause, and
        // returning here keeps the loop from spinning.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    ::close(fd);
    return ok;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors mean that the flag is unsupported. Others, EEXIST included, go back to
    // SetAside, which decides by errno whether to try the next number.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without that flag: a hard link fails when the name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        // A successful lstat sets no errno, so the taken name is reported explicitly; SetAside
        // then moves on to the next number instead of giving up.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// Works on the text alone: "a/b.json" gives "a", "b.json" gives "." and "/b.json" gives "/".
std::string SaveFile::FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SaveFile::EnsureFolder(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = dir + " is not a folder";
        return false;
    }
    std::string parent = FolderOf(dir);
    // Parents come first: for "a/b/c" the recursion creates "a", then "a/b", then the folder
    // itself. It ends at ".", at "/" or at a folder that exists.
    if (parent != dir && parent != "." && parent != "/" && !EnsureFolder(parent, error)) return false;
    // EEXIST counts as success. With "a/b/" the parent step has already created "a/b", so this
    // mkdir finds it there.
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        error = ErrnoText("cannot create the folder", dir);
        return false;
    }
    return true;
}

bool SaveFile::WriteAtomically(const std::string& path, std::string_view content, std::string& error) {
    const std::string dir = FolderOf(path);
    if (!EnsureFolder(dir, error)) return false;
    std::string tmp = TemporaryPrefix(path) + "XXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable buffer ending in a
    // zero byte.
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file next to", path);
        return false;
    }
    tmp.assign(name.data());
    auto fail = [&](const char* what) {
        // The message is built before close and unlink, because either may change errno.
        error = ErrnoText(what, tmp);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    ::fchmod(fd, 0644);
    if (!WriteAll(fd, content)) return fail("cannot write");
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // final name on an incomplete file.
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    // Cleared even when close failed, so that fail does not close the same number again.
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot move into place");
    // The new file is in place; without this its name could still be lost by a power cut.
    if (!SyncFolder(dir))
        engine::Log::Warn("save: cannot flush the folder %s: %s", dir.c_str(), std::strerror(errno));
    return true;
}

// Leaves `out` empty for every status but Ok. Missing sets no error text, since a save that does
// not exist yet is an ordinary case.
SaveFile::ReadStatus SaveFile::Read(const std::string& path, size_t maxBytes, std::string& out,
                                    std::string& error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = ErrnoText("cannot open", path);
        return ReadStatus::Unreadable;
    }
    struct stat st {};
    // Checks the opened descriptor, not the path, so the type and size belong to the very file
    // that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = path + " is " + std::to_string(static_cast<long long>(st.st_size)) + " bytes";
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    // Read one byte past the limit, in case the file grew after fstat.
    out.resize(maxBytes + 1);
    // The extra byte tells a full buffer from an oversized file: with a limit of 10, reading 10
    // bytes is accepted and reading 11 is TooLarge.
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot read", path);
            ::close(fd);
            out.clear();
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        out.clear();
        return ReadStatus::TooLarge;
    }
    out.resize(got);
    out.shrink_to_fit();
    return ReadStatus::Ok;
}

bool SaveFile::Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &st) == 0;
}

bool SaveFile::SetAside(const std::string& path, std::string& movedTo, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = path + ".damaged." + std::to_string(n);
        if (RenameNoReplace(path, candidate)) {
            movedTo = candidate;
            SyncFolder(FolderOf(path));
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            error = ErrnoText("cannot move aside", path);
            return false;
        }
    }
    error = "no free name to move " + path + " aside";
    return false;
}

// Call it only while no write to the same path is running: a temporary in use matches the prefix
// too, and removing it would make that write's rename fail.
void SaveFile::RemoveStaleTemporaries(const std::string& path) {
    const std::string dir = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path);
    // The folder part is cut off because readdir yields bare names: "saves/p.json" leaves
    // "p.json.tmp-".
    const std::string namePrefix =
        prefix.substr(prefix.find_last_of('/') == std::string::npos ? 0 : prefix.find_last_of('/') + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name.size() > namePrefix.size() && name.substr(0, namePrefix.size()) == namePrefix)
            stale.emplace_back(dir + "/" + std::string(name));
    }
    ::closedir(d);
    for (const std::string& f : stale) {
        struct stat st {};
        // Folders and symbolic links that happen to match the prefix are left alone.
        if (::lstat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(f.c_str());
    }
}

}  // namespace DataManagement
