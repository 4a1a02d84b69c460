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
    FramePacer pacer;
    for (const FrameEnd& f : frames)
        EXPECT_NEAR(pacer.Delay(f.Now, f.Rate), f.Wait, 1e-9) << "frame ending at " << f.Now;
}

TEST(FramePacer, UnpacedFramesNeverWait) { ExpectWaits({{0, -1, 0}, {0.001, 0, 0}, {0.002, -1, 0}}); }

TEST(FramePacer, DeadlinesFollowEachOtherSoOversleepingDoesNotDrift) {
    // 50 frames a second: frames start at 0.02, 0.04, 0.06 whatever each took.
    ExpectWaits({{0, 50, 0.02}, {0.025, 50, 0.015}, {0.041, 50, 0.019}, {0.060, 50, 0.020}});
}

TEST(FramePacer, SlightlyLateFrameCatchesUpButAVeryLateOneStartsAfresh) {
    ExpectWaits({{0, 50, 0.02},
                 // Late by less than a period: the next deadline stands.
                 {0.035, 50, 0.005},
                 // Late by more than a period: a whole period from now.
                 {0.2, 50, 0.02}});
}

TEST(FramePacer, ChangingTheRateOrPausingThePacingTakesEffectAtOnce) {
    ExpectWaits({{0, 50, 0.02}, {0.02, 25, 0.04}, {0.06, -1, 0}, {1.0, 100, 0.01}});
}

} // namespace
} // namespace hog
