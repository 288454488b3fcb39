/*
 * Spaces backends' voice ids 2^40 apart, starting at 1 << 40, which leaves 0 for "no voice".
 */
#include "engine/audio/audio_backend.h"

#include <atomic>

namespace engine {

uint64_t AudioBackend::NewIdBase() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1) << 40;
}

}  // namespace engine
