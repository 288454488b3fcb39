#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace DataManagement {

// Records by ID that enumerate in the order they were added (the display order of the
// resource). Holds pointers to the shared configuration records, never copies, so an unlock
// flag set through one reader is seen by every other.
template <class T>
class IdMap {
public:
    using Entry = std::pair<int, T*>;

    // False (and nothing added) when the ID is already present.
    bool Add(int id, T* record) {
        if (!record || index_.count(id)) return false;
        index_.emplace(id, entries_.size());
        entries_.emplace_back(id, record);
        return true;
    }
    T* Find(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool Contains(int id) const { return index_.count(id) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, size_t> index_;
};

}  // namespace DataManagement
