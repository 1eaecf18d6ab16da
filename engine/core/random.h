// The one seedable random source, with the game's ranges: a real in [a, b] includes both ends,
// an integer in [a, b) excludes b. Its own generator, so a seed gives the same numbers everywhere.
#pragma once

#include <cstdint>

namespace hs {

class Random {
  public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t nextU32();
    // Uniform real in [a, b], both ends reachable.
    float range(float a, float b);
    // Uniform integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    // Uniform real in [0, 1].
    float value() { return range(0.0f, 1.0f); }

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

} // namespace hs
