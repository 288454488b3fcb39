/*
 * Keeps program-wide settings and the quit flag in file-local variables behind static accessors.
 * Quit only raises the flag, which stays up until ClearQuitRequest, so the loop has to poll
 * quitRequested.
 */
#include "engine/core/application.h"

#include <cstdlib>

namespace engine {
namespace {
// The environment is read once, on first use. An empty variable counts as unset, so HOME is tried
// next and then the current directory.
std::string& DataPath() {
    static std::string p = [] {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/lanewarden";
        if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/lanewarden";
        return std::string(".");
    }();
    return p;
}
int g_targetFps = 60;
bool g_quit = false;
bool g_headless = false;
}  // namespace

const std::string& Application::PersistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::string dir) { DataPath() = std::move(dir); }
int Application::targetFrameRate() { return g_targetFps; }
void Application::SetTargetFrameRate(int fps) { g_targetFps = fps; }
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

}  // namespace engine
