#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/render/sprite_ref.h"

namespace engine {

// What a track animates on its target object.
enum class AnimProperty : uint8_t {
    Sprite,    // the SpriteRenderer's sprite (always stepped)
    Color,     // the SpriteRenderer's colour, r g b a
    Position,  // local position, x y z
    Rotation,  // local z rotation in degrees
    Scale,     // local scale, x y z
    Active,    // the object's active flag (stepped; > 0.5 is on)
    Material,  // one material float of the SpriteRenderer ("_Flash", "_Alpha", ...)
};

enum class KeyMode : uint8_t { Linear, Step };

// A key: the value at a time and how it goes on to the next key.
struct AnimationKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    int sprite = -1;  // sprite tracks: index into the track's sprites
    KeyMode mode = KeyMode::Linear;
};

// The keys of one property of one object below the animator ("" is the animator's own
// object, "Body/Arm" a descendant). `mask` says which components are written (bit 0 = x or
// r, ...), so a track of "position.y" leaves x and z to the game code.
class AnimationTrack {
public:
    std::string path;
    AnimProperty property = AnimProperty::Position;
    uint8_t mask = 0xF;
    std::string materialName;  // Material tracks
    int materialId = -1;
    std::vector<AnimationKey> keys;  // sorted by time (Sort)
    std::vector<SpriteRef> sprites;  // Sprite tracks

    // Components this property has (4 for colour, 3 for position and scale, else 1).
    int components() const;
    // The value at time t (clamped to the keys' span); writes `components()` floats.
    void Sample(float t, float out[4]) const;
    // Sprite tracks: the sprite shown at time t (null when none).
    Sprite* SampleSprite(float t) const;

    // Builders for tracks made in code.
    AnimationTrack& Key(float time, float x, float y = 0, float z = 0, float w = 0,
                        KeyMode mode = KeyMode::Linear);
    AnimationTrack& SpriteKey(float time, std::string_view spriteName);
    void Sort();

    // {"path": "", "property": "position.y" | "color" | "sprite" | "material._Flash" | ...,
    //  "interpolation": "linear" | "step", "keys": [[t, value], {"time": t, "value": v, "mode": "step"}]}
    static bool FromValue(const Value& v, AnimationTrack& out, std::string& error);

private:
    size_t SegmentAt(float t) const;  // index of the last key at or before t
};

}  // namespace engine
