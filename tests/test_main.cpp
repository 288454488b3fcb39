#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The suite never needs a display or a sound card, wherever it is run from.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
