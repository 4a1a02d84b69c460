/*
 * Checks how a length in seconds becomes a whole number of frames, and that a run takes its frames
 * at one fixed time step unless a quit request is waiting. The outcome is read from Run and from
 * the static Time counters.
 */
#include "app/FrameStepper.h"

#include "testing/EngineFixture.h"

namespace hog::test {
namespace {

using FrameStepperTest = EngineFixture;

TEST_F(FrameStepperTest, SecondsBecomeTheWholeFramesThatCoverThem) {
    struct Case {
        double Seconds, FrameSeconds;
        int64_t Frames;
    };
    // Part frames round up: 1.02 s at 1/60 is 61.2 frames, so 62. Whole multiples must not gain
    // one, though 0.7 and 0.1 are inexact in binary.
    const Case cases[] = {
        {0, 1.0 / 60, 0},   {1.0 / 60, 1.0 / 60, 1}, {1, 1.0 / 60, 60},    {100, 1.0 / 60, 6000}, {0.5, 0.05, 10},
        {0.1, 1.0 / 30, 3}, {0.001, 1.0 / 60, 1},    {1.02, 1.0 / 60, 62}, {0.3, 0.1, 3},         {0.7, 0.1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Seconds << " s at " << c.FrameSeconds);
        EXPECT_EQ(FrameStepper(*engine, c.FrameSeconds).FramesFor(c.Seconds), c.Frames);
    }
}

TEST_F(FrameStepperTest, RunsAtTheFixedFrameTime) {
    FrameStepper stepper(*engine, 0.05);
    EXPECT_EQ(stepper.Run(4), StepOutcome::Completed);
    EXPECT_EQ(Time::FrameCount(), 4u);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
}

TEST_F(FrameStepperTest, AQuitRequestStopsTheRunBeforeTheNextFrame) {
    FrameStepper stepper(*engine, 1.0 / 60);
    stepper.Run(2);
    engine->RequestQuit();
    EXPECT_EQ(stepper.Run(5), StepOutcome::QuitRequested);
    EXPECT_EQ(Time::FrameCount(), 2u);
}

} // namespace
} // namespace hog::test
