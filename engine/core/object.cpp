/*
 * Keeps the slot table behind handles: constructing an Object takes a slot, destroying it frees
 * the slot for reuse. Free slots form a linked list through nextFree, last freed first.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
uint32_t g_freeHead = UINT32_MAX;
size_t g_live = 0;
}  // namespace

// Never destroyed: objects held by other statics may be freed after this table would be.
std::vector<ObjectSlots::Slot>& ObjectSlots::slots() {
    static std::vector<Slot>* s = [] {
        auto* v = new std::vector<Slot>();
        v->reserve(8192);
        return v;
    }();
    return *s;
}

uint32_t ObjectSlots::Acquire(Object* obj, uint32_t& generationOut) {
    auto& s = slots();
    uint32_t idx;
    if (g_freeHead != UINT32_MAX) {
        idx = g_freeHead;
        g_freeHead = s[idx].nextFree;
    } else {
        idx = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[idx].ptr = obj;
    s[idx].nextFree = UINT32_MAX;
    generationOut = s[idx].generation;
    ++g_live;
    return idx;
}

void ObjectSlots::Release(uint32_t index) {
    auto& s = slots();
    // An index out of range or already free is ignored, so a slot can't enter the free list twice.
    if (index >= s.size() || !s[index].ptr) return;
    s[index].ptr = nullptr;
    // Generation 0 is skipped on wraparound because empty handles carry it.
    if (++s[index].generation == 0) s[index].generation = 1;
    s[index].nextFree = g_freeHead;
    g_freeHead = index;
    --g_live;
}

size_t ObjectSlots::LiveCount() { return g_live; }

Object::Object() { slot_ = ObjectSlots::Acquire(this, generation_); }
Object::Object(const Object&) : Object() {}
Object::~Object() { ObjectSlots::Release(slot_); }

}  // namespace engine
