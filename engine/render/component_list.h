#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

template <class T>
class ComponentList;

// A component's place in a ComponentList. Copies (a cloned component) start unregistered.
class ListSlot {
public:
    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
    bool registered() const { return index_ != kNone; }

private:
    template <class T>
    friend class ComponentList;
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t index_ = kNone;
};

// The live components of one kind, for the systems that visit them every frame, so that a
// visit never searches the scene. A component adds itself when it goes live and removes
// itself when it stops or dies. Removal leaves a hole that Compact closes later, keeping the
// order of the rest: among equals, the order things were switched on is the order they draw.
// Entries are handles, so a component that died without removing itself reads as a hole.
template <class T>
class ComponentList {
public:
    explicit ComponentList(ListSlot T::*slot, size_t reserve = 256) : slot_(slot) { items_.reserve(reserve); }

    void Add(T* c) {
        ListSlot& s = c->*slot_;
        if (s.registered()) return;
        s.index_ = static_cast<uint32_t>(items_.size());
        items_.push_back(Handle<T>(c));
        ++version_;
    }
    void Remove(T* c) {
        ListSlot& s = c->*slot_;
        if (!s.registered()) return;
        if (s.index_ < items_.size()) {
            items_[s.index_].Reset();
            ++holes_;
        }
        s.index_ = ListSlot::kNone;
        ++version_;
    }
    // Closes the holes. Only between visits: a visit walks indices, never across Compact.
    void Compact() {
        if (holes_ == 0) return;
        size_t w = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (T* c = items_[i].Get()) {
                (c->*slot_).index_ = static_cast<uint32_t>(w);
                items_[w++] = items_[i];
            }
        }
        items_.resize(w);
        holes_ = 0;
    }

    // Entries that were added during a visit are visited too when the loop re-reads size().
    size_t size() const { return items_.size(); }
    T* at(size_t i) const { return items_[i].Get(); }
    // Changes whenever a member joins or leaves (lets callers cache a choice among members).
    uint64_t version() const { return version_; }

private:
    ListSlot T::*slot_;
    std::vector<Handle<T>> items_;
    size_t holes_ = 0;
    uint64_t version_ = 0;
};

}  // namespace engine
