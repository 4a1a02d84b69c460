#include "platform/backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace hog {
namespace {

struct FrameEnd {
    double Now;
    int Rate;
    double Wait;
};

void ExpectWaits(const std::vector<FrameEnd>& frames) {
    ManualClock clock;
    FramePacer pacer(clock);
    for (const FrameEnd& f : frames) {
        clock.Advance(f.Now - clock.Now());
        EXPECT_NEAR(pacer.Delay(f.Rate), f.Wait, 1e-9) << "frame ending at " << f.Now;
    }
}

// Frames per second when every frame takes `work` seconds and the loop sleeps as told.
double PacedRate(double work, int rate, double seconds = 10) {
    ManualClock clock;
    FramePacer pacer(clock);
    int frames = 0;
    while (clock.Now() < seconds) {
        clock.Advance(work);
        ++frames;
        clock.Advance(pacer.Delay(rate));
    }
    return frames / clock.Now();
}

TEST(FramePacer, UnpacedFramesNeverWait) { ExpectWaits({{0, -1, 0}, {0.001, 0, 0}, {0.002, -1, 0}}); }

TEST(FramePacer, DeadlinesFollowEachOtherSoOversleepingDoesNotDrift) {
    // 50 frames a second: frames start at 0.02, 0.04, 0.06 whatever each took.
    ExpectWaits({{0, 50, 0.02}, {0.025, 50, 0.015}, {0.041, 50, 0.019}, {0.060, 50, 0.020}});
}

TEST(FramePacer, LateFrameStartsTheNextAtOnce) {
    ExpectWaits({{0, 50, 0.02},
                 // Due at 0.04, ends at 0.045: no wait, and the next is due at 0.06.
                 {0.045, 50, 0},
                 {0.05, 50, 0.01},
                 // Due at 0.08, ends a whole period later: no wait, a new schedule from now.
                 {0.2, 50, 0},
                 {0.21, 50, 0.01}});
}

TEST(FramePacer, ChangingTheRateOrPausingThePacingTakesEffectAtOnce) {
    ExpectWaits({{0, 50, 0.02}, {0.02, 25, 0.04}, {0.06, -1, 0}, {1.0, 100, 0.01}});
}

TEST(FramePacer, FramesLongerThanThePeriodRunBackToBack) {
    struct Case {
        double Work;
        double AtLeast;
    };
    // At 60 a second the period is 16.7 ms; work beyond it costs only the overrun.
    for (Case c : {Case{0.005, 59.9}, Case{0.017, 55}, Case{0.019, 52}, Case{0.030, 33}}) {
        double rate = PacedRate(c.Work, 60);
        EXPECT_GE(rate, c.AtLeast) << c.Work * 1000 << " ms of work a frame";
        EXPECT_LE(rate, 60.01) << c.Work * 1000 << " ms of work a frame";
    }
}

} // namespace
} // namespace hog
