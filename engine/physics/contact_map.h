#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Map from a contact's address to the index of our record of it: open addressing with
// linear probing, sized once and grown only when half full, so the steady state of adding
// and removing contacts every step allocates nothing.
class ContactMap {
public:
    explicit ContactMap(size_t capacity = 8192);
    void Insert(const void* key, uint32_t value);
    bool Take(const void* key, uint32_t& value);  // finds and removes
    bool Find(const void* key, uint32_t& value) const;
    size_t size() const { return size_; }
    void Clear();

private:
    struct Entry {
        const void* key = nullptr;
        uint32_t value = 0;
    };
    size_t Home(const void* key) const;
    void Rehash(size_t capacity);

    std::vector<Entry> entries_;
    size_t mask_ = 0;
    int shift_ = 0;
    size_t size_ = 0;
};

}  // namespace engine
