#include "engine/render/backend/draw_list.h"

#include <algorithm>

namespace engine {

DrawList::DrawList(size_t reserve) {
    commands_.reserve(reserve);
    entries_.reserve(reserve);
    sorted_.reserve(reserve);
    vertices_.reserve(reserve);
    indices_.reserve(reserve * 3 / 2);
}

void DrawList::Clear() {
    commands_.clear();
    entries_.clear();
    sorted_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Add(const DrawCommand& cmd, DrawSort sort) {
    // Layer in the high bits, order below, both biased so signed values sort correctly.
    uint64_t layer = static_cast<uint16_t>(static_cast<int32_t>(sort.layer) + 32768);
    uint64_t order = static_cast<uint32_t>(sort.order) ^ 0x80000000u;
    entries_.push_back({(layer << 32) | order, static_cast<uint32_t>(commands_.size())});
    commands_.push_back(cmd);
}

const std::vector<const DrawCommand*>& DrawList::Sorted() {
    // Submission index breaks ties, so an unstable sort gives the stable result without the
    // buffer std::stable_sort would allocate.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
    sorted_.clear();
    for (const Entry& e : entries_)
        sorted_.push_back(&commands_[e.seq]);
    return sorted_;
}

}  // namespace engine
