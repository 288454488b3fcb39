/*
 * Each lookup starts at Home(key) and walks forward, wrapping with mask_, until it meets the key
 * or an empty entry. That walk ends because Insert doubles the table before it passes half full,
 * and it finds its key because Take closes the gaps it makes. A null key marks an empty entry, so
 * null cannot be stored.
 */
#include "engine/physics/contact_map.h"

namespace engine {

ContactMap::ContactMap(size_t capacity) {
    // Rounds up to a power of two, as mask_ requires: 100 becomes 128.
    size_t c = 16;
    while (c < capacity)
        c <<= 1;
    Rehash(c);
}

size_t ContactMap::Home(const void* key) const {
    // Fibonacci hashing spreads the allocator's neighbouring addresses.
    uint64_t k = reinterpret_cast<uintptr_t>(key);
    return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift_);
}

void ContactMap::Rehash(size_t capacity) {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(capacity, Entry{});
    mask_ = capacity - 1;
    // Leaves Home the top bits it needs: 16 entries give a shift of 60, so indexes run from 0 to
    // 15.
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1)
        --shift_;
    size_ = 0;
    for (const Entry& e : old)
        if (e.key) Insert(e.key, e.value);
}

void ContactMap::Insert(const void* key, uint32_t value) {
    if ((size_ + 1) * 2 > entries_.size()) Rehash(entries_.size() * 2);
    size_t i = Home(key);
    while (entries_[i].key && entries_[i].key != key)
        i = (i + 1) & mask_;
    // A key already present gets the new value and is not counted twice.
    if (!entries_[i].key) ++size_;
    entries_[i] = {key, value};
}

bool ContactMap::Find(const void* key, uint32_t& value) const {
    for (size_t i = Home(key); entries_[i].key; i = (i + 1) & mask_)
        if (entries_[i].key == key) {
            value = entries_[i].value;
            return true;
        }
    return false;
}

bool ContactMap::Take(const void* key, uint32_t& value) {
    size_t i = Home(key);
    while (entries_[i].key != key) {
        if (!entries_[i].key) return false;
        i = (i + 1) & mask_;
    }
    value = entries_[i].value;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    size_t hole = i;
    for (size_t j = (hole + 1) & mask_; entries_[j].key; j = (j + 1) & mask_) {
        size_t home = Home(entries_[j].key);
        // An entry whose home lies after the hole, up to j, must stay, or its own search would
        // miss it. With the hole at 14 and j at 1, home 15 stays and home 14 moves.
        bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!between) {
            entries_[hole] = entries_[j];
            hole = j;
        }
    }
    entries_[hole] = Entry{};
    --size_;
    return true;
}

void ContactMap::Clear() {
    for (auto& e : entries_)
        e = Entry{};
    size_ = 0;
}

}  // namespace engine
