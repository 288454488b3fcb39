#pragma once
#include <string>
#include <vector>

namespace engine {

// Diagnostics only: the game never branches on what was logged.
class Log {
public:
    enum class Level { Info, Warn, Error };
    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Write(Level level, const char* text);
    // The last lines written, oldest first (kept for tests and bug reports).
    static std::vector<std::string> RecentLines();
    static bool Contains(const std::string& fragment);
    static void ClearRecent();
    // Quiet mode keeps lines in memory but does not print Info lines.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
