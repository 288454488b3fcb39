#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/persistent_call.h"

namespace engine {

// A list of callbacks that a widget calls when something happens (a click, a new value).
// Listeners are added at set-up, not per frame. A listener may add or remove listeners, or
// remove itself, while the event runs: additions take effect from the next call.
//
// Copies keep the calls written in data (PersistentCall) but not the listeners added in code:
// a copy of a button does not call into the original's owner.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    Event() = default;
    Event(const Event& o) : persistent_(o.persistent_) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            persistent_ = o.persistent_;
            RemoveAllListeners();
        }
        return *this;
    }

    ListenerId AddListener(Fn fn) {
        if (!fn) return 0;
        ListenerId id = next_++;
        (invoking_ > 0 ? added_ : listeners_).push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        if (id == 0) return;
        for (auto* list : {&listeners_, &added_})
            for (auto& l : *list)
                if (l.id == id) {
                    l.id = 0;
                    removed_ = true;
                }
        Compact();
    }
    // The listeners added in code; calls written in data stay.
    void RemoveAllListeners() {
        for (auto& l : listeners_)
            l.id = 0;
        added_.clear();
        removed_ = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++invoking_;
        for (const PersistentCall& p : persistent_)
            p.Call();
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i)
            if (listeners_[i].id != 0) listeners_[i].fn(args...);
        --invoking_;
        if (invoking_ == 0) {
            for (auto& l : added_)
                listeners_.push_back(std::move(l));
            added_.clear();
            Compact();
        }
    }

    size_t listenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_)
            n += l.id != 0;
        for (auto& l : added_)
            n += l.id != 0;
        return n;
    }
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

private:
    struct Listener {
        ListenerId id;
        Fn fn;
    };
    void Compact() {
        if (invoking_ > 0 || !removed_) return;
        removed_ = false;
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
        std::erase_if(added_, [](const Listener& l) { return l.id == 0; });
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> added_;
    std::vector<PersistentCall> persistent_;
    ListenerId next_ = 1;
    int invoking_ = 0;
    bool removed_ = false;
};

}  // namespace engine
