#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Base of everything a Handle can point at. Each live object owns a slot in one table;
// freeing the slot bumps its generation, so stale handles read empty instead of dangling.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with a slot of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return generation_; }
    // The object whose life serial governs life handles to this one.
    virtual const SceneObject* lifeOwner() const { return nullptr; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

class ObjectSlots {
public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = UINT32_MAX;
    };
    static uint32_t Acquire(Object* obj, uint32_t& generationOut);
    static void Release(uint32_t index);
    static Object* Lookup(uint32_t index, uint32_t generation) {
        auto& s = slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
    static size_t LiveCount();

private:
    static std::vector<Slot>& slots();
};

}  // namespace engine
