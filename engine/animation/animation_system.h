#pragma once
#include "engine/core/engine.h"

namespace engine {

// Steps every live Animator once a frame, after Update and routines: on game time, or on
// unscaled time for animators that ask for it.
class AnimationSystem final : public Subsystem {
public:
    void AfterRoutines() override;
};

}  // namespace engine
