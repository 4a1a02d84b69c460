/*
 * Drives a governor with made-up frame times and checks the densities it moves through. Feed
 * passes the same interval and work time to Frame repeatedly and collects the density after each
 * reported change, so an expected list states both the steps and their order. The governor keeps
 * its state between calls to Feed, which lets a test chain phases such as missed frames, a calm
 * spell and missed frames again.
 */
#include "platform/render/DensityGovernor.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

constexpr double OnTime = 1000.0 / 60;
constexpr double Missed = 2 * OnTime;
constexpr double LightWork = 2.0;

// Feeds `frames` frames of these times; the densities after each change, in order.
std::vector<double> Feed(DensityGovernor& governor, size_t frames, double intervalMs, double workMs = LightWork) {
    std::vector<double> changes;
    for (size_t i = 0; i < frames; ++i)
        if (governor.Frame(intervalMs, workMs)) changes.push_back(governor.Density());
    return changes;
}

TEST(DensityGovernorTest, StartsAtTheScreensDensityUpToTheCap) {
    struct Case {
        double Screen;
        double Expected;
    };
    for (Case c : {Case{3, 2}, Case{2, 2}, Case{1.75, 1.75}, Case{1, 1}, Case{0.5, 1}}) {
        DensityGovernor governor(c.Screen, 2);
        EXPECT_DOUBLE_EQ(governor.Density(), c.Expected) << "screen " << c.Screen;
    }
}

TEST(DensityGovernorTest, MissedFramesStepTheDensityDownOneWindowAtATimeToOne) {
    struct Case {
        double Screen;
        std::vector<double> Steps;
    };
    for (const Case& c : {Case{3, {1.5, 1.25, 1}}, Case{1.75, {1.5, 1.25, 1}}, Case{1, {}}}) {
        DensityGovernor governor(c.Screen, 2);
        EXPECT_EQ(Feed(governor, DensityGovernor::WindowFrames - 1, Missed), std::vector<double>{})
            << "a window is judged only once full";
        // The first of these frames completes the window begun above, so the first step falls
        // here. Once the density is 1, the remaining windows must change nothing.
        EXPECT_EQ(Feed(governor, 10 * DensityGovernor::WindowFrames, Missed, 20), c.Steps) << "screen " << c.Screen;
    }
}

TEST(DensityGovernorTest, FramesOnBudgetJitterAndStallsLeaveTheDensity) {
    DensityGovernor governor(3, 2);
    // One late frame in three is jitter: the window's median keeps its budget.
    for (int i = 0; i < 300; ++i) {
        EXPECT_FALSE(governor.Frame(i % 3 == 0 ? Missed : OnTime, LightWork));
    }
    // A level's load: long frames that say nothing of the drawing's cost.
    EXPECT_EQ(Feed(governor, 50, DensityGovernor::StallMs), std::vector<double>{});
    EXPECT_DOUBLE_EQ(governor.Density(), 2);
}

TEST(DensityGovernorTest, StallsAmongMissedFramesDoNotKeepTheWindowFromBeingJudged) {
    DensityGovernor governor(3, 2);
    std::vector<double> changes;
    for (size_t i = 0; i < DensityGovernor::WindowFrames; ++i) {
        // A stall neither fills the window nor empties it. If it cleared the window, these
        // alternating frames would never complete one and the list would stay empty.
        if (governor.Frame(DensityGovernor::StallMs + 50, LightWork)) changes.push_back(governor.Density());
        if (governor.Frame(4 * OnTime, LightWork)) changes.push_back(governor.Density());
    }
    EXPECT_EQ(changes, std::vector<double>{1.5});
}

TEST(DensityGovernorTest, RaisesAgainOnlyAfterACalmSpellWithRoomForTheLargerBuffer) {
    DensityGovernor governor(3, 2);
    Feed(governor, DensityGovernor::WindowFrames, Missed);
    ASSERT_DOUBLE_EQ(governor.Density(), 1.5);

    // Work that the larger buffer would push past its share of the budget: no raise.
    EXPECT_EQ(Feed(governor, 3 * DensityGovernor::CalmFramesBeforeRaise, OnTime, 8), std::vector<double>{});

    DensityGovernor calm(3, 2);
    Feed(calm, DensityGovernor::WindowFrames, Missed);
    // One window short of the calm spell nothing happens yet; the next window completes it and
    // brings the raise.
    EXPECT_EQ(Feed(calm, DensityGovernor::CalmFramesBeforeRaise - DensityGovernor::WindowFrames, OnTime),
              std::vector<double>{});
    EXPECT_EQ(Feed(calm, DensityGovernor::WindowFrames, OnTime), std::vector<double>{2});
}

TEST(DensityGovernorTest, AStepUpThatMissesAgainWaitsTwiceAsLongBeforeTheNextTry) {
    DensityGovernor governor(3, 2);
    Feed(governor, DensityGovernor::WindowFrames, Missed);
    Feed(governor, DensityGovernor::CalmFramesBeforeRaise, OnTime);
    ASSERT_DOUBLE_EQ(governor.Density(), 2);

    EXPECT_EQ(Feed(governor, DensityGovernor::WindowFrames, Missed), std::vector<double>{1.5});
    EXPECT_EQ(Feed(governor, DensityGovernor::CalmFramesBeforeRaise, OnTime), std::vector<double>{})
        << "the first calm spell is no longer enough";
    // The failed raise has doubled the wait, so the change comes in the second of two calm spells.
    EXPECT_EQ(Feed(governor, DensityGovernor::CalmFramesBeforeRaise, OnTime), std::vector<double>{2});

    // Held past its trial, the raise brings back the first calm spell for next time.
    Feed(governor, 3 * DensityGovernor::WindowFrames, OnTime);
    // This miss follows a raise that held for three windows, so it does not lengthen the wait, and
    // one calm spell is enough again.
    Feed(governor, DensityGovernor::WindowFrames, Missed);
    EXPECT_EQ(Feed(governor, DensityGovernor::CalmFramesBeforeRaise, OnTime), std::vector<double>{2});
}

} // namespace
} // namespace hog
