#pragma once
#include <array>
#include "engine/animation/animator.h"

#include "engine/core/handle.h"

// The animator values an enemy writes, kept by the enemy as well so that the look (and the
// attack cycle of kinds drawn without an animator) can read them back. Fixed slots, no
// allocation; ids are engine::AnimatorHash values computed once.
class EnemyAnimParams {
public:
    static constexpr int kSlots = 8;

    void Bind(engine::Animator* animator) { animator_.Reset(animator); }
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    bool GetBool(int id) const { return GetFloat(id) != 0; }
    float GetFloat(int id, float fallback = 0) const;
    void Clear();

private:
    struct Slot {
        int id = 0;
        float value = 0;
        bool used = false;
    };
    Slot* Find(int id, bool create);
    std::array<Slot, kSlots> slots_{};
    engine::Handle<engine::Animator> animator_;
};
