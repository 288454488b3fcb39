#pragma once
#include <string>

namespace engine {

class Application {
public:
    // The folder that holds the player's save; set by the program at start-up.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string dir);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the main loop to end after this frame (OnApplicationQuit runs first).
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace engine
