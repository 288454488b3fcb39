/*
 * Formats messages, remembers the latest ones in memory and prints them to stderr. Info, Warn and
 * Error pass through WriteV, which formats into a fixed buffer, then Write stores and prints the
 * text.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace engine {
namespace {
std::deque<std::string>& Recent() {
    static std::deque<std::string> lines;
    return lines;
}
bool g_quiet = false;
constexpr size_t kMaxRecent = 256;

void WriteV(Log::Level level, const char* fmt, va_list args) {
    char buf[1024];
    // vsnprintf cuts longer messages to 1023 characters plus the terminator.
    vsnprintf(buf, sizeof buf, fmt, args);
    Log::Write(level, buf);
}
}  // namespace

void Log::Info(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    WriteV(Level::Info, fmt, a);
    va_end(a);
}
void Log::Warn(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    WriteV(Level::Warn, fmt, a);
    va_end(a);
}
void Log::Error(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    WriteV(Level::Error, fmt, a);
    va_end(a);
}

void Log::Write(Level level, const char* text) {
    auto& r = Recent();
    // Dropping the oldest line first keeps the store at 256 lines at most.
    if (r.size() >= kMaxRecent) r.pop_front();
    r.emplace_back(text);
    // Stored before this test, so Contains still finds Info lines that quiet mode hides.
    if (level == Level::Info && g_quiet) return;
    const char* tag = level == Level::Info ? "info" : level == Level::Warn ? "warn" : "error";
    std::fprintf(stderr, "[%s] %s\n", tag, text);
}

std::vector<std::string> Log::RecentLines() { return {Recent().begin(), Recent().end()}; }

bool Log::Contains(const std::string& fragment) {
    for (auto& l : Recent())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearRecent() { Recent().clear(); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine
