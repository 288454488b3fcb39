#pragma once
#include <string_view>

namespace engine {
class Scene;
}

namespace SoundManagement {

class Sound_BGM;
class Sound_Scene;

struct BattleSound {
    Sound_BGM* music = nullptr;       // track 0 the preparation, track 1 the battle
    Sound_Scene* ambience = nullptr;  // the night bed and the carried-speaker bed
};

// The music and ambience of a battle scene built in code: a "Music" object with the
// preparation bed and `battleBed` (a clip name such as "BGM_Battle_Roof"), and an "Ambience"
// object with the night and object beds. Call while the scene is being built.
BattleSound BuildBattleSound(engine::Scene& scene, std::string_view battleBed);

}  // namespace SoundManagement
