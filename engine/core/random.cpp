/*
 * Produces the game's random numbers from one shared 64-bit state that each draw advances. An
 * explicit Seed fixes the sequence and makes later SeedFromClock calls do nothing. DoubleGenerator
 * then takes its start from the shared state too, which uses up one draw.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {
// xoshiro-like splitmix: small, fast and identical on every platform.
uint64_t g_state = 0x2545F4914F6CDD1Dull;
bool g_seededExplicitly = false;

uint64_t Next64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow int. Range(3, 7) has span 4 and yields 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next64(g_state) % span));
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    return a + (b - a) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable, as an inclusive range promises.
    return static_cast<float>(Next64(g_state) >> 40) / static_cast<float>((1u << 24) - 1);
}

Vec2 Random::InsideUnitCircle() {
    // Retries points from the square until one falls in the circle, which keeps the spread even,
    // so the number of draws used varies.
    for (;;) {
        float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f);
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

void Random::Seed(uint64_t seed) {
    g_state = seed;
    g_seededExplicitly = true;
}

void Random::SeedFromClock() {
    if (!g_seededExplicitly) g_state = ClockSeed();
}

Random::DoubleGenerator::DoubleGenerator() : state_(g_seededExplicitly ? Next64(g_state) : ClockSeed()) {}

// The top 53 bits fill a double's precision, so the largest result is 1 - 2^-53, never 1.
double Random::DoubleGenerator::NextDouble() { return static_cast<double>(Next64(state_) >> 11) * 0x1.0p-53; }

int Random::DoubleGenerator::Next(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(NextDouble() * (static_cast<double>(b) - a));
}

}  // namespace engine
