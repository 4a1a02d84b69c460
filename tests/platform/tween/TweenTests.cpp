/*
 * Checks single tweens through their whole life: easing, delay, choice of clock, order of updates,
 * loops, kill and completion, and what happens when a target dies or a callback throws. A test
 * makes tweens on Dial components or a transform, advances time in frames, and reads the value,
 * the number of writes or the completions that resulted. The frame lengths are exact in binary, so
 * many values can be compared without a tolerance. Tweens are held by handles that may outlive
 * them, and several tests go on using such handles.
 */
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

using test::Dial;
using test::TweenFixture;

// ---------------------------------------------------------------- easing

class TweenEases : public TweenFixture, public ::testing::WithParamInterface<Ease> {};

// Runs once for each ease. Going from 2 to 6 rather than from 0 to 1 makes both the start and the
// distance count: Linear must show 2 + 4 * 0.25 = 3 after the first quarter.
TEST_P(TweenEases, ShapeTheValueAtTheQuarterPointsAndLandOnTheEnd) {
    const Ease ease = GetParam();
    Dial& dial = MakeDial(2);
    TweenDial(dial, 6, 1, {.Easing = ease});
    Advance(0.25);
    EXPECT_NEAR(dial.Value(), 2 + 4 * Evaluate(ease, 0.25f), 1e-5);
    Advance(0.5);
    EXPECT_NEAR(dial.Value(), 2 + 4 * Evaluate(ease, 0.75f), 1e-5);
    Advance(0.25);
    // The end is compared exactly, also for eases that overshoot on the way.
    EXPECT_EQ(dial.Value(), 6);
}

// Each case is named after its ease, so a failing curve can be read from the test name.
INSTANTIATE_TEST_SUITE_P(All, TweenEases, ::testing::ValuesIn(AllEases().begin(), AllEases().end()),
                         [](const ::testing::TestParamInfo<Ease>& each) { return std::string(EaseName(each.param)); });

class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, WithoutAnEaseTheDefaultEaseApplies) {
    Dial& dial = MakeDial();
    TweenDial(dial, 1, 1);
    Advance(0.25);
    // With OutQuad as the default this is 0.4375, well apart from the 0.25 of a linear tween.
    EXPECT_NEAR(dial.Value(), Evaluate(DefaultEase(), 0.25f), 1e-6);
}

TEST_F(TweenTiming, ACurveTakesThePlaceOfTheEase) {
    const AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    Dial& dial = MakeDial(10);
    // An ease is given as well, to show that the curve wins.
    TweenDial(dial, 20, 1, {.Easing = Ease::Linear, .Curve = curve});
    Advance(0.25);
    EXPECT_NEAR(dial.Value(), 10 + 10 * curve.Evaluate(0.25f), 1e-5);
    Advance(0.25);
    // The curve's middle key holds 0.8, so the value is 10 + 10 * 0.8 = 18. The linear ease would
    // have given 15.
    EXPECT_NEAR(dial.Value(), 18, 1e-5);
    Advance(0.5);
    EXPECT_EQ(dial.Value(), 20);
}

// ---------------------------------------------------------------- time

TEST_F(TweenTiming, TheStartValueIsReadWhenTheDelayIsOver) {
    Dial& dial = MakeDial(0);
    TweenDial(dial, 10, 1, {.Easing = Ease::Linear, .Delay = 0.5f});
    Advance(0.25);
    // The one write counted is the one MakeDial does itself.
    EXPECT_EQ(dial.Writes(), 1) << "nothing is written during the delay";
    // Changed in the middle of the delay. A start value read at creation would bring the dial back
    // to 0.
    dial.SetValue(4);
    Advance(0.25);
    // The delay ends exactly on this frame, so the tween has read 4 and moved nowhere yet.
    EXPECT_EQ(dial.Value(), 4);
    Advance(0.5);
    // Half way from 4 to 10.
    EXPECT_FLOAT_EQ(dial.Value(), 7);
}

TEST_F(TweenTiming, TimeBeyondTheDelayCountsTowardsTheTween) {
    Dial& dial = MakeDial(0);
    TweenDial(dial, 1, 1, {.Easing = Ease::Linear, .Delay = 0.0625f});
    Advance(0.125);
    // The frame of 0.125 spends 0.0625 on the delay and the other half on the tween. Dropping the
    // rest would leave the value at 0.
    EXPECT_FLOAT_EQ(dial.Value(), 0.0625f);
}

TEST_F(TweenTiming, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    Time::SetTimeScale(0.5f);
    Dial& scaled = MakeDial();
    Dial& unscaled = MakeDial();
    bool unscaledDone = false;
    Tween slow = TweenDial(scaled, 1, 1, {.Easing = Ease::Linear});
    TweenDial(unscaled, 1, 1,
              {.Easing = Ease::Linear, .Timing = UpdateType::Unscaled, .OnComplete = [&] { unscaledDone = true; }});
    Advance(0.5);
    // Half a real second is a quarter of a second in scaled time.
    EXPECT_FLOAT_EQ(scaled.Value(), 0.25f);
    EXPECT_FLOAT_EQ(unscaled.Value(), 0.5f);
    Advance(0.5);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(unscaled.Value(), 1);
    EXPECT_FLOAT_EQ(scaled.Value(), 0.5f);
    EXPECT_TRUE(slow.IsActive());
}

TEST_F(TweenTiming, FinishingWritesExactlyTheEndValue) {
    // 1.1 + (3.3 - 1.1) * 1 is 3.2999997 in floats.
    Dial& finished = MakeDial(1.1f);
    // Ended early by Complete(), while the other dial runs out its time. Both ways of finishing
    // must write the end value as given instead of calculating it.
    Dial& completed = MakeDial(1.1f);
    TweenDial(finished, 3.3f, 0.5f, {.Easing = Ease::Linear});
    Tween early = TweenDial(completed, 3.3f, 0.5f, {.Easing = Ease::Linear});
    Advance(0.25);
    early.Complete();
    Advance(0.25);
    EXPECT_EQ(finished.Value(), 3.3f);
    EXPECT_EQ(completed.Value(), 3.3f);
}

TEST_F(TweenTiming, AZeroLengthTweenLandsOnItsFirstUpdate) {
    Dial& dial = MakeDial(5);
    int completions = 0;
    TweenDial(dial, 0, 0, {.OnComplete = [&] { ++completions; }});
    // Making the tween writes nothing, even when it has no length. The value lands with the first
    // update.
    EXPECT_EQ(dial.Value(), 5);
    Advance(0.125);
    EXPECT_EQ(dial.Value(), 0);
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------- order

TEST_F(TweenTiming, TweensUpdateInCreationOrderSoTheLaterWriteWins) {
    // Two tweens may drive the same property at once, and neither stops the other. Both write in
    // each frame, and the one made last has the final word, here pulling the value below zero.
    Dial& dial = MakeDial();
    TweenDial(dial, 100, 1, {.Easing = Ease::Linear});
    TweenDial(dial, -100, 1, {.Easing = Ease::Linear});
    Advance(0.5);
    EXPECT_LT(dial.Value(), 0);
}

TEST_F(TweenTiming, CompletionsAcrossValueKindsComeInCreationOrder) {
    Dial& dial = MakeDial();
    // Colour tweens, number tweens and plain calls all end in the same frame. Updating them kind
    // by kind would put "tint again" next to "tint".
    std::vector<std::string> order;
    Tweens::Property<&Dial::Tint, &Dial::SetTint>(dial, Color::Clear(), 0.5f,
                                                  {.OnComplete = [&] { order.push_back("tint"); }});
    TweenDial(dial, 1, 0.5f, {.OnComplete = [&] { order.push_back("value"); }});
    Tweens::DelayedCall(0.5f, [&] { order.push_back("call"); });
    Tweens::Property<&Dial::Tint, &Dial::SetTint>(dial, Color::White(), 0.5f,
                                                  {.OnComplete = [&] { order.push_back("tint again"); }});
    Advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"tint", "value", "call", "tint again"}));
}

TEST_F(TweenTiming, ATweenMadeDuringTheUpdateStartsInTheNextOne) {
    Dial& first = MakeDial();
    Dial& second = MakeDial();
    TweenDial(first, 1, 0.125f, {.OnComplete = [&] { TweenDial(second, 1, 1, {.Easing = Ease::Linear}); }});
    Advance(0.125);
    // The new tween is not touched by the update that is running when it is made.
    EXPECT_EQ(second.Writes(), 1) << "only the initial write";
    Advance(0.125);
    // Its first update counts one full frame of 0.125, with nothing added for the frame it was
    // made in.
    EXPECT_FLOAT_EQ(second.Value(), 0.125f);
}

// ---------------------------------------------------------------- loops

class TweenLoops : public TweenFixture {};

TEST_F(TweenLoops, RestartLoopsBeginAgainFromTheStartAndCarryTheOverrun) {
    Dial& dial = MakeDial();
    int completions = 0;
    TweenDial(dial, 1, 0.5f, {.Easing = Ease::Linear, .Loops = 3, .OnComplete = [&] { ++completions; }});
    // Frames of 5/16 s against loops of 1/2 s: most frames cross into the next loop.
    const std::vector<float> expected = {0.625f, 0.25f, 0.875f, 0.5f};
    // The running time is 0.3125, 0.625, 0.9375 and 1.25 seconds. Taking out the full loops of 0.5
    // leaves 0.3125, 0.125, 0.4375 and 0.25, and twice that is the value.
    for (float value : expected) {
        Step(1, 0.3125);
        EXPECT_FLOAT_EQ(dial.Value(), value);
    }
    EXPECT_EQ(completions, 0);
    Step(1, 0.3125);
    // The time is now 1.5625, past the three loops. The last loop holds at 1 instead of wrapping
    // round to 0.125.
    EXPECT_EQ(dial.Value(), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLoops, YoyoGoesThereAndBackAndEndsOnTheStartAfterTwoLoops) {
    Dial& dial = MakeDial(1);
    int completions = 0;
    TweenDial(dial, 2, 0.5f,
              {.Easing = Ease::Linear, .Loops = 2, .Looping = LoopType::Yoyo, .OnComplete = [&] { ++completions; }});
    // Up to 2 at half a second, then down again by the same steps.
    const std::vector<float> expected = {1.25f, 1.5f, 1.75f, 2, 1.75f, 1.5f, 1.25f};
    for (float value : expected) {
        Advance(0.125);
        EXPECT_FLOAT_EQ(dial.Value(), value);
    }
    EXPECT_EQ(completions, 0);
    Advance(0.125);
    // An even number of yoyo loops finishes on the start value, not on the end value that was
    // asked for.
    EXPECT_EQ(dial.Value(), 1);
    EXPECT_EQ(completions, 1);
    // Further frames must not report the completion a second time.
    Advance(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLoops, TheWayBackRetracesTheEase) {
    Dial& dial = MakeDial(0);
    TweenDial(dial, 1, 1, {.Easing = Ease::InQuad, .Loops = 2, .Looping = LoopType::Yoyo});
    Advance(0.25);
    const float goingAtAQuarter = dial.Value();
    // Now at 1.75 of 2 seconds. The way back runs the ease in reverse, giving InQuad at 0.25,
    // which is 0.0625. Easing the way back as a new movement would give 1 - 0.5625 = 0.4375.
    Advance(1.5);
    EXPECT_FLOAT_EQ(dial.Value(), goingAtAQuarter) << "a quarter before the end of the way back";
}

TEST_F(TweenLoops, AnOddNumberOfYoyoLoopsEndsOnTheEndValue) {
    Dial& dial = MakeDial(1);
    // There, back and there again: the third loop ends at 2.
    TweenDial(dial, 2, 0.25f, {.Loops = 3, .Looping = LoopType::Yoyo});
    Advance(0.75);
    EXPECT_EQ(dial.Value(), 2);
}

TEST_F(TweenLoops, EndlessLoopsKeepGoingUntilKilled) {
    Dial& restart = MakeDial();
    Dial& yoyo = MakeDial();
    bool completed = false;
    Tween endless =
        TweenDial(restart, 1, 0.5f, {.Easing = Ease::Linear, .Loops = -1, .OnComplete = [&] { completed = true; }});
    TweenDial(yoyo, 1, 0.5f, {.Easing = Ease::Linear, .Loops = -1, .Looping = LoopType::Yoyo});
    // 201 loops and a quarter of the next: the yoyo is on its way back.
    Advance(100.625);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FALSE(completed);
    // 100.625 / 0.5 is 201.25 loops. After an odd number of full loops the yoyo is coming down, so
    // it stands at 1 - 0.25 = 0.75 while the other is at 0.25.
    EXPECT_FLOAT_EQ(restart.Value(), 0.25f);
    EXPECT_FLOAT_EQ(yoyo.Value(), 0.75f);
    endless.Kill();
    Advance(0.125);
    EXPECT_FALSE(endless.IsActive());
    // An endless tween has no natural end, and a plain kill does not count as one.
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(restart.Value(), 0.25f);
}

// ---------------------------------------------------------------- kill

class TweenKill : public TweenFixture {};

TEST_F(TweenKill, KillLeavesTheValueWhereItIsWithoutCallingBack) {
    Dial& dial = MakeDial();
    int completions = 0;
    Tween tween = TweenDial(dial, 1, 1, {.Easing = Ease::Linear, .OnComplete = [&] { ++completions; }});
    Advance(0.5);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Long enough for the tween to have finished, had it still been running.
    Advance(1);
    EXPECT_FLOAT_EQ(dial.Value(), 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    Dial& dial = MakeDial();
    int completions = 0;
    Tween tween = TweenDial(dial, 1, 1, {.OnComplete = [&] { ++completions; }});
    Advance(0.5);
    // The value and the callback are both settled before this call returns, without waiting for a
    // frame.
    tween.Kill(KillMode::Complete);
    EXPECT_EQ(dial.Value(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // The handle now refers to a finished tween. Both calls do nothing, so the count stays at 1.
    tween.Complete();
    tween.Kill(KillMode::Complete);
    Advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, AKilledTweenLetsGoOfItsCallbacksAtOnce) {
    Dial& dial = MakeDial();
    auto held = std::make_shared<int>(0);
    Tween tween = TweenDial(dial, 1, 1, {.OnComplete = [held] { ++*held; }});
    // One owner is the test and the other is the stored callback, which shows that the tween keeps
    // a single copy.
    ASSERT_EQ(held.use_count(), 2);
    tween.Kill();
    // Released by the kill itself: no frame has run and the handle is still in scope. Whatever a
    // callback captures is therefore not kept alive by an old handle.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenKill, CompletingDuringTheDelayReadsTheStartAndEndsWhereTheLastLoopWould) {
    Dial& dial = MakeDial(3);
    Tween pulse = TweenDial(dial, 5, 1, {.Delay = 1, .Loops = 2, .Looping = LoopType::Yoyo});
    Advance(0.5);
    dial.SetValue(4);
    pulse.Complete();
    // The start had not been read yet, so completing reads the current 4. Two yoyo loops end where
    // they began, which makes the result 4 and neither the end value 5 nor the earlier 3.
    EXPECT_EQ(dial.Value(), 4);
}

TEST_F(TweenKill, KillAllReachesEveryTweenOfTheTargetAndNoOther) {
    Dial& target = MakeDial();
    Dial& other = MakeDial();
    std::vector<std::string> completed;
    // The name is copied into the callback, because the parameter is gone by the time the tween
    // completes.
    auto note = [&](std::string name) { return [&completed, name] { completed.push_back(name); }; };
    TweenDial(target, 1, 1, {.Easing = Ease::Linear, .OnComplete = note("value")});
    Tweens::Property<&Dial::Tint, &Dial::SetTint>(target, Color::Clear(), 1, {.OnComplete = note("tint")});
    TweenDial(other, 1, 2, {.Easing = Ease::Linear, .OnComplete = note("other")});
    Advance(0.5);

    Tweens::KillAll(target);
    Advance(0.25);
    EXPECT_FLOAT_EQ(target.Value(), 0.5f);
    // The other dial's tween lasts two seconds and has run for 0.75 of them.
    EXPECT_FLOAT_EQ(other.Value(), 0.375f);
    EXPECT_TRUE(completed.empty());

    TweenDial(target, 2, 1, {.OnComplete = note("second value")});
    Tweens::Property<&Dial::Tint, &Dial::SetTint>(target, Color(0, 0, 1, 1), 1, {.OnComplete = note("second tint")});
    Advance(0.25);
    Tweens::KillAll(target, KillMode::Complete);
    EXPECT_EQ(target.Value(), 2);
    EXPECT_EQ(target.Tint(), Color(0, 0, 1, 1));
    // KillAll completes the tweens in the order they were made, across value kinds. The two killed
    // earlier do not turn up.
    EXPECT_EQ(completed, (std::vector<std::string>{"second value", "second tint"}));
    Advance(1);
    // The other tween reaches its two seconds here, untouched by both calls to KillAll.
    EXPECT_EQ(completed, (std::vector<std::string>{"second value", "second tint", "other"}));
}

TEST_F(TweenKill, AHitDuringAPulseEndsThatPulseBeforeTheNextBegins) {
    Transform& entry = MakeObject("Entry").GetTransform();
    const TweenSettings pulse{.Loops = 2, .Looping = LoopType::Yoyo};
    auto hit = [&] {
        // Completes a running pulse first, which puts the scale back to where that pulse began.
        // Without this the new pulse would take the swollen scale as its start and come to rest
        // there.
        Tweens::KillAll(entry, KillMode::Complete);
        Tweens::LocalScale(entry, Vector3(1.1f, 1.1f, 1.1f), 0.15f, pulse);
    };
    float largest = 0;
    hit();
    // One pulse takes 2 * 0.15 = 0.3 seconds, so the second hit lands while the first is near its
    // peak.
    Advance(0.125);
    hit();
    EXPECT_EQ(entry.LocalScale(), Vector3::One()) << "back at rest before the second pulse";
    // Four frames are 0.5 seconds, enough for the second pulse to finish.
    for (int frame = 0; frame < 4; ++frame) {
        Advance(0.125);
        largest = std::max(largest, entry.LocalScale().x);
    }
    EXPECT_LE(largest, 1.1f);
    // Shows that the second pulse really ran, since an unmoving scale would pass the upper limit
    // too.
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(entry.LocalScale(), Vector3::One());
}

// ---------------------------------------------------------------- targets and failures

class TweenTargets : public TweenFixture {};

TEST_F(TweenTargets, ADestroyedTargetStopsItsTweensQuietly) {
    LogCapture log;
    Dial& immediate = MakeDial();
    Dial& deferred = MakeDial();
    int writes = 0;
    int completions = 0;
    // The setter leaves the target alone, so a write after its destruction is only counted.
    Tween first = Tweens::To<float>(
        immediate, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 1, {.OnComplete = [&] { ++completions; }});
    Tween second = TweenDial(deferred, 1, 1, {.OnComplete = [&] { ++completions; }});
    Advance(0.25);
    // Taken before the destruction, so later writes show up as a difference.
    const int writesBefore = writes;

    DestroyImmediate(immediate.GetGameObject());
    // After an immediate destruction the handle is inactive at once. The deferred case is checked
    // after frames have run.
    EXPECT_FALSE(first.IsActive());
    Destroy(deferred.GetGameObject());
    Advance(2);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(second.IsActive());
    // Completing through the handle of a tween whose target is gone must neither write nor call
    // back.
    first.Complete();
    second.Kill(KillMode::Complete);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(TweenTargets, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Dial& failing = MakeDial();
    Dial& fine = MakeDial();
    bool fineDone = false;
    // Made first, so its callback throws before the other tween has had its turn in the same
    // update.
    TweenDial(failing, 1, 0.25f, {.OnComplete = [] { throw std::runtime_error("no entry to update"); }});
    TweenDial(fine, 1, 0.25f, {.OnComplete = [&] { fineDone = true; }});
    Advance(0.25);
    // Put back before any ASSERT can leave the test early.
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(fineDone);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // The line has to name the tween's target as well as the error text, so that the failing
    // callback can be found.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "completion callback of tween"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dial on"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no entry to update"));
}

TEST_F(TweenTargets, AFailingSetterStopsItsTweenWithALogLine) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Dial& dial = MakeDial();
    int completions = 0;
    Tween broken = Tweens::To<float>(
        dial, [] { return 0.0f; }, [](float) { throw std::runtime_error("widget gone"); }, 1, 1,
        {.OnComplete = [&] { ++completions; }});
    Advance(0.25);
    // Many more frames pass after the first failed write. A tween that kept trying would log an
    // error in each of them, but just one is expected.
    Advance(1);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(broken.IsActive());
    // A tween stopped by its setter does not count as completed, so code waiting for the end is
    // not told that it arrived.
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "widget gone"));
}

} // namespace
} // namespace hog
