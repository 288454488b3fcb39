/*
 * Keeps the last value written for each parameter id in a small fixed table and passes the write
 * on to the bound animator if it has that parameter. Reads use the table alone, so they work with
 * no animator bound.
 */
#include "game/enemies/enemy_anim_params.h"

#include "engine/animation/animator.h"

EnemyAnimParams::Slot* EnemyAnimParams::Find(int id, bool create) {
    for (Slot& s : slots_)
        if (s.used && s.id == id) return &s;
    if (!create) return nullptr;
    for (Slot& s : slots_)
        if (!s.used) {
            s.used = true;
            s.id = id;
            return &s;
        }
    return nullptr;  // more parameters than slots: the animator alone keeps the value
}

void EnemyAnimParams::SetBool(int id, bool value) {
    if (Slot* s = Find(id, true)) s->value = value ? 1.f : 0.f;
    if (engine::Animator* a = animator_.Get(); a && a->HasParameter(id)) a->SetBool(id, value);
}

void EnemyAnimParams::SetFloat(int id, float value) {
    if (Slot* s = Find(id, true)) s->value = value;
    if (engine::Animator* a = animator_.Get(); a && a->HasParameter(id)) a->SetFloat(id, value);
}

float EnemyAnimParams::GetFloat(int id, float fallback) const {
    for (const Slot& s : slots_)
        if (s.used && s.id == id) return s.value;
    return fallback;
}

void EnemyAnimParams::Clear() {
    // Frees the slots only: the animator stays bound, and reads give the fallback until the next
    // write.
    slots_ = {};
}
