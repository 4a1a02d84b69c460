#pragma once

#include <cstdint>

namespace hog {

// Random numbers of the running engine: one generator per application run, seeded from
// the system at first use, or by InitState for a repeatable run (tests, bots).
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1].
    static float Value();
    // Uniform in [min, max]; min when the range is empty or reversed.
    static float Range(float min, float max);
    // Uniform whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
};

} // namespace hog
