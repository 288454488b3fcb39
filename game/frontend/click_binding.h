#pragma once
#include <utility>

#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace frontendlink {

// Calls `fn` on `self` when the button is clicked, for as long as `self` exists.
template <class T, class F>
void OnClick(engine::Button* button, T* self, F fn) {
    if (!button || !self) return;
    button->onClick.AddListener([h = engine::Handle<T>(self), fn = std::move(fn)] {
        if (T* t = h.Get()) fn(*t);
    });
}

}  // namespace frontendlink
