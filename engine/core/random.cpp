#include "engine/core/random.h"

namespace hs {

// PCG32 (O'Neill): small, fast and the same on every platform.
void Random::setSeed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::range(float a, float b) {
    // 2^24 + 1 evenly spaced points so that both ends come up.
    constexpr uint32_t kSteps = 1u << 24;
    uint32_t k = nextU32() % (kSteps + 1);
    float t = static_cast<float>(k) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling keeps the draw unbiased.
    uint64_t limit = (0x100000000ull / span) * span;
    uint64_t v;
    do {
        v = nextU32();
    } while (v >= limit);
    return static_cast<int>(a + static_cast<int64_t>(v % span));
}

} // namespace hs
