#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace engine {
namespace {
const SubsystemRegistrar kRegistrar("animation", 500, [](Engine&, const EngineConfig&) {
    return std::make_unique<AnimationSystem>();
});
}  // namespace

void AnimationSystem::AfterRoutines() {
    auto& all = Animator::All();
    all.Compact();
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // An event may switch animators on or off: the list is walked by index and re-read.
    for (size_t i = 0; i < all.size(); ++i)
        if (Animator* a = all.at(i))
            a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
}

}  // namespace engine
