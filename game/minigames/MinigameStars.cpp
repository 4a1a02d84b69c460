/*
 * Turns a count against a goal into a result, the result into stars, and the stars into hint uses.
 */
#include "game/minigames/MinigameStars.h"

#include "game/hints/HintService.h"

namespace hog {

float MinigameStars::Result(int achieved, int aimed) {
    if (aimed <= 0) return 0;
    return static_cast<float>(achieved) / static_cast<float>(aimed);
}

// 6 of 12 gives 0.5, which lies above the first threshold only: one star.
int MinigameStars::For(float result) {
    int stars = 0;
    for (float threshold : Thresholds)
        if (result > threshold) ++stars;
    return stars;
}

void MinigameStars::Grant(int stars) {
    if (stars > 0) HintService::IncreaseAllBonusesCount(stars);
}

} // namespace hog
