/*
 * Pins down the frame in which a delayed call fires, depending on where in the frame it was made,
 * and the clock its delay is counted in. A small component makes calls from the per-frame step of
 * a chosen frame; other calls are made by the test itself or inside another call's callback.
 * Frames last 1/8 second, so Advance(0.25) runs frames 1 and 2.
 */
#include "platform/core/Component.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace hog {
namespace {

// Runs an action in its per-frame step once, on the frame it is armed for.
class FrameAction : public Component {
    HOG_COMPONENT(FrameAction)
public:
    void OnUpdate() override {
        if (!action || Time::FrameCount() != frame) return;
        // The action is moved out and the member cleared before it runs, so it fires once and may
        // arm this component again from inside itself without being overwritten afterwards.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    void Arm(uint64_t atFrame, std::function<void()> run) {
        frame = atFrame;
        action = std::move(run);
    }

private:
    uint64_t frame = 0;
    std::function<void()> action;
};

class TweenDelayedCalls : public test::TweenFixture {};

TEST_F(TweenDelayedCalls, AZeroDelayMadeInAFrameStepFiresInThatFramesTweenUpdate) {
    FrameAction& caller = MakeObject("Caller").AddComponent<FrameAction>();
    uint64_t firedFrame = 0;
    bool firedInsideCaller = false;
    caller.Arm(2, [&] {
        Tweens::DelayedCall(0, [&] { firedFrame = Time::FrameCount(); });
        // Tells a call that fired inside DelayedCall itself from one that waited for the tween
        // update later in frame 2.
        firedInsideCaller = firedFrame != 0;
    });
    Advance(0.25);
    EXPECT_FALSE(firedInsideCaller);
    EXPECT_EQ(firedFrame, 2u);
}

TEST_F(TweenDelayedCalls, AZeroDelayMadeDuringTheTweenUpdateFiresInTheNextFrame) {
    uint64_t madeFrame = 0, firedFrame = 0;
    Tweens::DelayedCall(0.125f, [&] {
        madeFrame = Time::FrameCount();
        Tweens::DelayedCall(0, [&] { firedFrame = Time::FrameCount(); });
    });
    Advance(0.125);
    ASSERT_EQ(madeFrame, 1u);
    // Even with no delay, the inner call is not picked up by the update that is still running.
    EXPECT_EQ(firedFrame, 0u);
    Advance(0.125);
    EXPECT_EQ(firedFrame, 2u);
}

TEST_F(TweenDelayedCalls, WaitInTheirOwnClockAndCanBeKilled) {
    // At half speed one scaled second takes two real ones, so the two calls with a delay of 1 fire
    // at 2 and at 1 in unscaled time. The killed call would have been due at 1.
    Time::SetTimeScale(0.5f);
    double scaledAt = 0, unscaledAt = 0;
    bool killedFired = false;
    Tweens::DelayedCall(1, [&] { scaledAt = Time::UnscaledTimeSinceStart(); });
    Tweens::DelayedCall(
        1, [&] { unscaledAt = Time::UnscaledTimeSinceStart(); }, UpdateType::Unscaled);
    Tween killed = Tweens::DelayedCall(0.5f, [&] { killedFired = true; });
    killed.Kill();
    Advance(3);
    EXPECT_EQ(unscaledAt, 1);
    EXPECT_EQ(scaledAt, 2);
    EXPECT_FALSE(killedFired);
}

} // namespace
} // namespace hog
