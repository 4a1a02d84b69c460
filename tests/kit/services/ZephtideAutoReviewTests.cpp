/*
 * Checks the rule that decides whether the review prompt may show, from the play day and the
 * session's length, with no engine running.
 */
#include "kit/services/ZephtideAutoReview.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

TEST(AutoReview, ThePromptMayAppearOnTheChosenPlayDaysOnceOldEnough) {
    struct Case {
        int Start, Every;
        float After;
        int Day;
        float Duration;
        bool Shows;
    };
    // With start 1 and every 3 the days are 1, 4 and 7; day 0 lies before the start. An interval
    // of 0 leaves just the start day. The time limit is inclusive: 120 seconds are enough, 119.9
    // are not.
    const Case cases[] = {
        {0, 2, 120, 0, 120, true}, {0, 2, 120, 0, 119.9f, false}, {0, 2, 120, 1, 500, false}, {0, 2, 120, 2, 500, true},
        {0, 2, 120, 4, 500, true}, {1, 3, 0, 0, 9, false},        {1, 3, 0, 1, 9, true},      {1, 3, 0, 2, 9, false},
        {1, 3, 0, 4, 9, true},     {1, 3, 0, 6, 9, false},        {1, 3, 0, 7, 9, true},      {1, 0, 0, 1, 9, true},
        {1, 0, 0, 2, 9, false},    {1, 0, 0, 4, 9, false},
    };
    for (const Case& c : cases) {
        ZephtideAutoReview review;
        review.startShowingDay = c.Start;
        review.showsEveryNDays = c.Every;
        review.showsAfterNSeconds = c.After;
        EXPECT_EQ(review.ShouldShow(c.Day, c.Duration), c.Shows)
            << "start " << c.Start << " every " << c.Every << " day " << c.Day << " at " << c.Duration;
    }
}

} // namespace
} // namespace hog
