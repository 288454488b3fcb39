/*
 * Forwards the free functions to one Autoplayer, built on first use.
 */
#include "game/autoplay/autoplay.h"

#include "game/autoplay/autoplayer.h"

namespace autoplay {

Autoplayer& Player() {
    static Autoplayer p;
    return p;
}

void Step() {
    Player().Step();
}

void Reset() {
    Player().Forget();
}

}  // namespace autoplay
