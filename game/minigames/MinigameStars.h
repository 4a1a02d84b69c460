#pragma once

#include <array>
#include <string_view>

namespace hog {

class Component;
class GameLevel;

// The star rule of both minigames: a result r = achieved / aimed, as a 32-bit float,
// earns one star for each threshold it lies strictly above; each star is one more use
// of every hint.
class MinigameStars {
public:
    // 1/6, 1/2 and 5/6 as the floats the rule compares with.
    static constexpr std::array<float, 3> Thresholds{0.16666667f, 0.5f, 0.8333334f};

    // Of an aim of 0: infinite once anything is achieved, else 0 (no division by zero); of
    // a negative aim, 0.
    static float Result(int achieved, int aimed);
    static int For(float result);
    // The level number whose reward was paid last; it is committed with the reward.
    static constexpr std::string_view PAID_LEVEL_KEY = "BONUS_PAID_LEVEL";

    // Adds that many uses to every hint, once per level: a level whose reward an earlier
    // run paid pays nothing again. Nothing for no star.
    static void Grant(int stars);
    static bool PaidForCurrentLevel();
    // For a level paid in an earlier run: completes it at once, so that the player moves on
    // instead of playing for a reward already given.
    static void MoveOn(GameLevel& level, const Component& game);
};

} // namespace hog
