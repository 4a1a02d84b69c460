#pragma once

#include <array>

namespace hog {

// The star rule of both minigames: a result r = achieved / aimed, as a 32-bit float,
// earns one star for each threshold it lies strictly above; each star is one more use
// of every hint.
class MinigameStars {
public:
    // 1/6, 1/2 and 5/6 as the floats the rule compares with.
    static constexpr std::array<float, 3> Thresholds{0.16666667f, 0.5f, 0.8333334f};

    // A game that aimed at nothing has no result to reward: 0 rather than a division by zero.
    static float Result(int achieved, int aimed);
    static int For(float result);
    // Adds that many uses to every hint; nothing for no star.
    static void Grant(int stars);
};

} // namespace hog
