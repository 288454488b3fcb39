#pragma once
#include "game/sound/sound_manager.h"

// Enemy cues go through the scene's sound manager; without one they are silent.
namespace enemysound {
using Cue = void (SoundManager::*)();
inline void Play(Cue cue) {
    if (!cue) return;
    if (SoundManager* s = SoundManager::Instance()) (s->*cue)();
}
}  // namespace enemysound
