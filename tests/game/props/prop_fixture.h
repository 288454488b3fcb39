#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/data/character_data.h"
#include "game/data/prop_data.h"

class ObjectPool;
class CellManager;
class Enemy;
namespace CharacterManagement {
class Character_Dummy;
}

namespace proptest {

inline constexpr const char* kWalker = "PropTest_Walker";
inline constexpr const char* kExemptWalker = "PropTest_ExemptWalker";  // carries IgnoreBSJ
inline constexpr float kWalkerSpeed = 1.5f;

// A row of six cells, 3 units apart from x = 0, with the pool and plain walkers that go left.
// Stepped with a fixed 1/60 s frame; the random source is seeded.
struct PropBoard : ::testing::Test {
    static constexpr float kFrame = 1.f / 60;
    static constexpr int kCells = 6;
    engine::Engine e;
    ObjectPool* pool = nullptr;
    std::vector<CellManager*> cells;
    CardManagement::CharacterData defender;  // the plain defender's card

    void SetUp() override;
    void Step(float seconds);
    void Frames(int n);
    CellManager& Cell(int i) const { return *cells[static_cast<size_t>(i)]; }

    // The prop card of the game's card configuration whose object template is `tmpl`.
    static const CardManagement::PropData& Card(const std::string& tmpl);
    // Through the placement code, as a card release does; the placed object, or null if refused.
    engine::SceneObject* Place(const CardManagement::CardData& data, CellManager& cell);
    template <class T>
    T* PlaceProp(const std::string& tmpl, CellManager& cell) {
        engine::SceneObject* o = Place(Card(tmpl), cell);
        return o ? o->GetComponent<T>() : nullptr;
    }
    CharacterManagement::Character_Dummy* PlaceDefender(CellManager& cell);
    Enemy* SpawnWalker(engine::Vec2 at, const char* tmpl = kWalker);
    // Active, not parked.
    static bool OnField(const engine::SceneObject& o);
    int Children(int cell) const;
};

}  // namespace proptest
