/*
 * Draws from one Mersenne Twister kept in the current run's statics, so a number drawn anywhere
 * shifts what later callers get.
 */
#include "platform/math/Random.h"

#include "platform/base/RunStatics.h"

#include <random>

namespace hog {
namespace {

struct RandomState {
    std::mt19937 generator{std::random_device{}()};
};

std::mt19937& Generator() { return RunStatics::Current().Get<RandomState>().generator; }

} // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also returns min.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes its upper bound, hence the - 1.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

} // namespace hog
